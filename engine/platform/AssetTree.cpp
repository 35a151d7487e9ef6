/*
 * Builds a short list of candidate folders, either the one named by an environment variable or two
 * placed relative to the program's folder, and takes the first that holds a marker file. Each
 * folder is recorded as it is tried, so a failed search can still report where it looked.
 */
#include "engine/platform/AssetTree.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool holds(const std::string& folder, const std::string& marker)
{
    // The error_code overload makes a missing or unreadable folder count as "no" instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(folder) / marker, error);
}

// "/x/build/bin/../assets" reads better as "/x/build/assets" in a message.
std::string tidy(const std::filesystem::path& path) { return path.lexically_normal().string(); }

} // namespace

AssetTreeSearch findAssetTree(const std::string& executableFolder, const std::string& overrideVariable,
                              const std::string& installName, const std::string& marker)
{
    AssetTreeSearch search;
    std::vector<std::string> candidates;
    const char* chosen = overrideVariable.empty() ? nullptr : std::getenv(overrideVariable.c_str());
    // A variable that is set but empty counts as unset, so the search falls back to the program's
    // folder.
    if (chosen && *chosen) {
        std::string folder = chosen;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        candidates.push_back(folder);
    } else if (!executableFolder.empty()) {
        const std::filesystem::path prefix = std::filesystem::path(executableFolder) / "..";
        candidates.push_back(tidy(prefix / "assets"));
        candidates.push_back(tidy(prefix / "share" / installName / "assets"));
    }
    for (const std::string& folder : candidates) {
        search.tried.push_back(folder);
        if (holds(folder, marker)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

std::string executableFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

} // namespace engine
