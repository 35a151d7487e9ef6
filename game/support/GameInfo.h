#pragma once

#include "engine/platform/AssetTree.h"

#include <string>

// The game's name as shown in the window title and the tools' output.
extern const char* const kGameName;
// The game's folder name: its writable folder inside the user's data folder ("nebula-guard"),
// and its share folder when installed.
extern const char* const kGameFolderName;
// Names the writable folder when no --data-dir is given.
extern const char* const kDataDirVariable;
// Names the asset tree instead of the one found beside the program (tests, a tree built elsewhere).
extern const char* const kAssetRootVariable;

// The writable folder: `dataDirOption` (--data-dir) when not empty, else $NEBULA_GUARD_DATA_DIR,
// else nebula-guard in the user's data folder.
std::string gameWritableFolder(const std::string& dataDirOption);

// The asset tree: $NG_ASSET_ROOT, else the build tree's assets/ or the installed share folder
// beside the running program.
engine::AssetTreeSearch findGameAssets();
