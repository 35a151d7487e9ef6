/*
 * Keeps the file search paths in step with the language by adding and removing English overlay
 * folders. Each switch first takes out the overlays that earlier calls added, then, for English,
 * adds those that exist on disk. The list of added overlays is shared between calls.
 */
#include "game/app/LanguageAssets.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

bool isFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The overlays this put in front, so that only they are taken out again.
std::vector<std::string>& overlaysInFront()
{
    static std::vector<std::string> s_overlays;
    return s_overlays;
}

} // namespace

std::string englishOverlayOf(const std::string& assetFolder)
{
    // A missing slash is added, so "assets" and "assets/" both give "assets/en/"; an empty folder
    // gives "en/".
    std::string folder = assetFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "en/";
}

void useLanguageAssets(Language language)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string>& overlays = overlaysInFront();
    for (const std::string& overlay : overlays) files.removeSearchPath(overlay);
    overlays.clear();
    if (language != Language::English) return;
    // Front to back, so the overlays keep their asset folders' order.
    const std::vector<std::string> folders = files.getSearchPaths();
    // Each overlay goes to the very front, so the walk runs backwards: A, B becomes A/en, B/en, A,
    // B.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        const std::string overlay = englishOverlayOf(*it);
        // An overlay already among the paths is not recorded, so a later switch leaves it in
        // place.
        if (!isFolder(overlay) || std::find(folders.begin(), folders.end(), overlay) != folders.end()) continue;
        files.addSearchPath(overlay, true);
        overlays.push_back(overlay);
    }
}

void followLanguageWithAssets()
{
    // The static's initializer runs once, so repeated calls add a single listener.
    static const bool s_following = [] {
        Texts::addListener([](Language language) { useLanguageAssets(language); });
        return true;
    }();
    (void)s_following;
}
