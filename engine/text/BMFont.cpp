/*
 * Turns a font file name into a shared font object, using a process-wide cache keyed by the name
 * as the caller wrote it. A first request resolves the path, reads and parses the text, then loads
 * the page pictures; later requests return the cached result, including a null one. The cache
 * holds a reference, so callers get a borrowed pointer and must keep their own to outlive a purge.
 */
#include "engine/text/BMFont.h"

#include "engine/core/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Failed loads are kept as null entries so a broken font is warned about once.
std::unordered_map<std::string, RefPtr<BMFont>>& cache()
{
    static std::unordered_map<std::string, RefPtr<BMFont>> fonts;
    return fonts;
}

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

BMFont* BMFont::load(const std::string& fntFile)
{
    auto found = cache().find(fntFile);
    if (found != cache().end()) return found->second.get();
    // The null entry is made before any step that can fail, so each early return below leaves the
    // failure cached. The reference stays valid even if the map rehashes.
    RefPtr<BMFont>& slot = cache()[fntFile];

    std::string fullPath = FileUtils::getInstance().fullPathForFilename(fntFile);
    std::string text;
    if (fullPath.empty() || !FileUtils::getInstance().readFile(fullPath, text)) {
        NG_LOG_WARN("bitmap font %s: file not found", fntFile.c_str());
        return nullptr;
    }
    auto* font = new BMFont();
    std::string error;
    std::vector<std::string> warnings;
    if (!BMFontData::parse(text, font->_data, error, &warnings)) {
        NG_LOG_WARN("bitmap font %s: %s", fntFile.c_str(), error.c_str());
        font->release();
        return nullptr;
    }
    for (const std::string& w : warnings) NG_LOG_WARN("bitmap font %s: %s", fntFile.c_str(), w.c_str());
    font->_file = fntFile;
    const std::string folder = folderOf(fullPath);
    for (const std::string& page : font->_data.pages) {
        Texture* texture = nullptr;
        if (!page.empty()) {
            // A page name with a folder of its own is taken as written, else beside the .fnt.
            texture = TextureCache::getInstance().addImage(FileUtils::isAbsolutePath(page) ? page : folder + page);
        }
        // Null textures are stored too, so that an index in this list stays equal to the page id.
        font->_pages.emplace_back(texture);
    }
    // The slot takes its reference before the creating one is released; the other way round the
    // font could be destroyed first.
    slot = font;
    font->release();
    return slot.get();
}

void BMFont::purgeCache()
{
    // Failed names are forgotten as well, so the next load tries the file again.
    cache().clear();
}

Texture* BMFont::getPage(int page) const
{
    if (page < 0 || std::size_t(page) >= _pages.size()) return nullptr;
    return _pages[std::size_t(page)].get();
}

} // namespace engine
