/*
 * Builds a private folder for one test and points the asset lookup at it for as long as the object
 * lives. The constructor saves the search paths before replacing the whole list, so nothing
 * outside the folder is found until alsoSearch adds it. An empty _path marks a folder that could
 * not be made, and both write methods then refuse.
 */
#include "engine/testing/AssetFolder.h"

#include "engine/core/Log.h"
#include "engine/media/Image.h"
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

std::string makeTemporaryFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    // mkdtemp creates the folder and overwrites the six X's in place, so the pattern must be a
    // writable string and holds the real path afterwards.
    std::string pattern = (base / "ng-assets-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        NG_LOG_ERROR("cannot create a temporary asset folder in %s", base.string().c_str());
        return {};
    }
    return pattern + "/";
}

} // namespace

AssetFolder::AssetFolder()
    : _path(makeTemporaryFolder()),
      _savedPaths(FileUtils::getInstance().getSearchPaths())
{
    FileUtils::getInstance().setSearchPaths({_path});
}

AssetFolder::~AssetFolder()
{
    FileUtils::getInstance().setSearchPaths(_savedPaths);
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

void AssetFolder::alsoSearch(const std::string& folder)
{
    std::string entry = folder;
    if (!entry.empty() && entry.back() != '/') entry += '/';
    FileUtils::getInstance().addSearchPath(entry);
}

bool AssetFolder::write(const std::string& name, const std::string& bytes) const
{
    if (_path.empty()) return false;
    std::filesystem::path target(pathOf(name));
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) return false;
    std::ofstream out(target, std::ios::binary);
    out << bytes;
    // Closing flushes the buffered bytes, so a full disk shows up in the fail() check below.
    out.close();
    return !out.fail();
}

bool AssetFolder::writePicture(const std::string& name, int width, int height, Color4B colour) const
{
    if (_path.empty() || width <= 0 || height <= 0) return false;
    Image image;
    image.width = width;
    image.height = height;
    // Four bytes per pixel, widened before multiplying so that int cannot overflow: 3 x 2 gives 24
    // bytes.
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = colour.r;
        image.pixels[i + 1] = colour.g;
        image.pixels[i + 2] = colour.b;
        image.pixels[i + 3] = colour.a;
    }
    std::filesystem::path target(pathOf(name));
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    return !error && image.savePng(target.string());
}

std::string AssetFolder::read(const std::string& name) const
{
    std::ifstream in(pathOf(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string AssetFolder::gameAssetRoot()
{
    const char* root = std::getenv("NG_ASSET_ROOT");
    // A variable that is set but empty counts as unset.
    if (root && *root) return root;
    return NG_ASSET_ROOT_DEFAULT;
}

} // namespace engine
