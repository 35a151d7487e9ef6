#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/text/BMFontData.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// A loaded bitmap font: its parsed ".fnt" and its page textures. Shared by every label that uses
// the same file (BMFont::load caches by name).
class BMFont : public Ref {
public:
    // The font of `fntFile` (resolved through the asset search paths; page pictures beside it).
    // Null, with one warning per file, when the file is missing or no usable font. A page picture
    // that cannot be loaded leaves that page's glyphs undrawn.
    static BMFont* load(const std::string& fntFile);
    // Forgets every cached font (tests, tools).
    static void purgeCache();

    const BMFontData& getData() const { return _data; }
    const std::string& getFile() const { return _file; }
    Texture* getPage(int page) const;

    // True the first time `codePoint` is reported missing from this font, so each missing
    // character is warned about once per font.
    bool firstMissing(char32_t codePoint) { return _warnedMissing.insert(codePoint).second; }

private:
    BMFont() = default;
    ~BMFont() override = default;

    BMFontData _data;
    std::string _file;
    std::vector<RefPtr<Texture>> _pages;
    std::unordered_set<char32_t> _warnedMissing;
};

} // namespace engine
