#pragma once

#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace engine {

// A fresh temporary folder for one test's assets. While it lives it is the first asset search
// path (then whatever alsoSearch adds); at the end the search paths are put back and the folder
// is removed.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // Ends with '/'.
    const std::string& path() const { return _path; }
    std::string pathOf(const std::string& name) const { return _path + name; }

    // Searched after the folder (and after earlier additions).
    void alsoSearch(const std::string& folder);

    // Write `name` (sub-folders are made as needed); false when the write fails.
    bool write(const std::string& name, const std::string& bytes) const;
    bool writePicture(const std::string& name, int width, int height,
                      Color4B colour = Color4B{255, 255, 255, 255}) const;
    // The whole file, or "" when it cannot be read.
    std::string read(const std::string& name) const;

    // The build's generated asset tree: $NG_ASSET_ROOT when set (ctest sets it), else the build
    // folder's own tree, so a test run by hand finds it too.
    static std::string gameAssetRoot();

private:
    std::string _path;
    std::vector<std::string> _savedPaths;
};

} // namespace engine
