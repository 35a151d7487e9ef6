#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a bitmap font, in the font's pixels (y down from the top of its page, as the
// AngelCode BMFont format writes them).
struct BMFontGlyph {
    int x = 0, y = 0;           // top-left corner on the page
    int width = 0, height = 0;  // size of the picture on the page
    int xOffset = 0;            // from the pen position to the picture's left edge
    int yOffset = 0;            // from the top of the line to the picture's top edge
    int xAdvance = 0;           // how far the pen moves after this glyph
    int page = 0;
};

// The contents of an AngelCode BMFont text file (".fnt"): the page pictures it names, its glyphs
// and kerning pairs.
struct BMFontData {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;   // page file names, by page id, as written in the file
    std::unordered_map<char32_t, BMFontGlyph> glyphs;
    std::unordered_map<std::uint64_t, int> kernings;

    const BMFontGlyph* glyph(char32_t codePoint) const;
    // Extra pen movement between `first` and `second` (0 when the pair has none).
    int kerning(char32_t first, char32_t second) const;

    // Parses the text form. Problems that leave the font usable (a glyph on a page that does not
    // exist, an unknown line) are skipped and listed in `warnings`; false (with `error`) when the
    // file is no usable font: no "common" line, no page, or a non-positive line height.
    static bool parse(const std::string& text, BMFontData& out, std::string& error,
                      std::vector<std::string>* warnings = nullptr);
};

} // namespace engine
