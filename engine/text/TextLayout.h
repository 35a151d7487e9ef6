#pragma once

#include "engine/core/Math.h"
#include "engine/text/BMFontData.h"

#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };

// One glyph placed in a label: where its picture is on its page (pixels, y down from the top)
// and where it lands in the label (content space, y up, origin bottom left).
struct PlacedGlyph {
    char32_t codePoint = 0;
    int page = 0;
    Rect source;
    Rect quad;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    Size size;                       // the label's content size
    int lineCount = 0;
    std::vector<char32_t> missing;   // characters the font lacks (each once), left out
};

// Lays out code points in lines: "\n" and "\r\n" (and a lone "\r") break the line; each line is
// the font's line height tall, the first at the top; kerning applies between neighbours on a line.
// Lines are aligned within the widest one.
TextLayoutResult layoutText(const BMFontData& font, const std::vector<char32_t>& text,
                            TextAlignment alignment = TextAlignment::Left);

} // namespace engine
