/*
 * Defines the game's names and finds its writable folder and asset tree by passing them to the
 * engine's search functions.
 */
#include "game/support/GameInfo.h"

#include "engine/platform/WritableFolder.h"

// The header's `extern` declarations give these constants external linkage; without them each
// would be private here.
const char* const kGameName = "Nebula Guard";
const char* const kGameFolderName = "nebula-guard";
const char* const kDataDirVariable = "NEBULA_GUARD_DATA_DIR";
const char* const kAssetRootVariable = "NG_ASSET_ROOT";

std::string gameWritableFolder(const std::string& dataDirOption)
{
    return engine::resolveWritableFolder(dataDirOption, kDataDirVariable, kGameFolderName);
}

engine::AssetTreeSearch findGameAssets()
{
    // Every built tree carries the list of its asset names.
    return engine::findAssetTree(engine::executableFolder(), kAssetRootVariable, kGameFolderName, "manifest.txt");
}
