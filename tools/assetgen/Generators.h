#pragma once
// Entry points of the asset groups; each writes its files below `root` (the asset tree).
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

// The battle's head-up display (hxzd.csb) covers the design window's top edge down to this height:
// the bottom of the boss bar, its lowest panel. Bosses rest below it (Foes.cpp).
constexpr double kBattleHudBottom = 664;
constexpr double kDesignHeight = 800;

void makeBattleArt(const std::string& root);  // bullets, hits, gems, props, wingmen, warnings
void makeBackgrounds(const std::string& root); // the six battle backgrounds (JPEG)
void makeUiArt(const std::string& root);      // menu pictures, icons, chests, frames, portraits
void makeKitArt(const std::string& root);     // widget kit for the screen layouts (UI/kit/)
bool makeTextArt(const std::string& root);    // the text banners of fontPNG/ (false: bad tip list)
void makeFoeParts(const std::string& root);   // enemy and boss part-pictures + their layouts
void makeMechLayouts(const std::string& root); // fighter part-pictures + role_ / zjm_jj layouts
void makeResultScreens(const std::string& root); // result screens, reward and level-up popups, top bar
void makeBattleScreens(const std::string& root); // the battle's head-up display and pause menu
void makeShellScreens(const std::string& root); // login, comic, loading, main menu and settings
void makeEntryScreens(const std::string& root); // stage map, stage preparation, endless and training entry
void makeUpgradeScreens(const std::string& root); // mech upgrade, combat power, gem, medal and star-up popups
void makeDailyScreens(const std::string& root); // sign-in, tasks, treasure hunt, nebula rewards, wishing, shop, bronze card
// The bitmap fonts, each with the characters of the texts the font manifest gives it (its tables and
// sources under `sourceRoot`, the layouts under `root`). With a `depfile`, writes there the sources
// read, as dependencies of `depTarget`.
bool makeFonts(const std::string& root, const std::string& manifest, const std::string& sourceRoot,
               const std::string& depfile = "", const std::string& depTarget = "");
void makeSounds(const std::string& wavDir);   // WAV files to be encoded to MP3
// The web page's icons, into `folder` (which must exist); false when one cannot be written.
bool makeWebIcons(const std::string& folder);
bool makeContactSheet(const std::string& root, const std::string& out);
// Every picture decodes through SDL2_image into a cairo surface (owned by the caller); null on failure.
cairo_surface_t* loadAnyPicture(const std::string& path);
// Battle mock-ups over each background, for judging readability.
bool makeMockup(const std::string& root, const std::string& out);
// Every enemy bullet beside every fighter's fire over each background.
bool makeBulletSheet(const std::string& root, const std::string& out);

} // namespace assetgen
