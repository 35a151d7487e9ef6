#pragma once

// Where the assets arrive in parts (a web page fetches them in packs after the program starts),
// the screens that need a whole part wait for it: the title screen for the menus', the loading
// screen before a battle for the battles'. Everywhere else every pack is always in. A file asked
// for before its pack still comes (FileUtils' missing-file hook fetches it alone); the waits keep
// that rare. The packs and their contents are the page's (web/packs.txt).
namespace AssetPacks {

inline constexpr const char* kComic = "comic";
inline constexpr const char* kMenus = "menu";
inline constexpr const char* kBattles = "battle";
inline constexpr const char* kBattleSounds = "music";

bool isIn(const char* pack);

} // namespace AssetPacks
