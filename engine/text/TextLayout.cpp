/*
 * Places glyphs in two passes. The first walks the text with a pen, storing positions relative to
 * each line and recording which run of glyphs belongs to it. The widest line and the line count
 * then give the total size, which the second pass needs to align the lines and turn their
 * positions into content space with y up.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace engine {

TextLayoutResult layoutText(const BMFontData& font, const std::vector<char32_t>& text, TextAlignment alignment)
{
    TextLayoutResult result;
    // Empty text has no lines and zero size, whereas a lone "\n" makes two empty lines with full
    // height.
    if (text.empty()) return result;

    struct LineGlyphs {
        std::size_t first = 0, count = 0;
        float width = 0.0f;
    };
    std::vector<LineGlyphs> lines(1);
    float pen = 0.0f;
    char32_t previous = 0;
    bool havePrevious = false;

    auto endLine = [&] {
        lines.back().width = pen;
        lines.push_back({result.glyphs.size(), 0, 0.0f});
        pen = 0.0f;
        havePrevious = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp == '\r') {
            // The "\r" of "\r\n" is skipped so that the pair breaks the line once.
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;
            endLine();
            continue;
        }
        if (cp == '\n') {
            endLine();
            continue;
        }
        const BMFontGlyph* g = font.glyph(cp);
        if (!g) {
            if (std::find(result.missing.begin(), result.missing.end(), cp) == result.missing.end())
                result.missing.push_back(cp);
            // Pen and previous character stay as they were, so kerning applies between the glyphs
            // on either side of the missing one.
            continue;
        }
        if (havePrevious) pen += float(font.kerning(previous, cp));
        PlacedGlyph placed;
        placed.codePoint = cp;
        placed.page = g->page;
        placed.source = Rect(float(g->x), float(g->y), float(g->width), float(g->height));
        // x for now relative to the line start, y relative to the line's top; fixed up below.
        placed.quad = Rect(pen + float(g->xOffset), -float(g->yOffset) - float(g->height), float(g->width),
                           float(g->height));
        // A glyph without a picture, such as a typical space, is not stored, yet it still moves
        // the pen and takes part in kerning.
        if (g->width > 0 && g->height > 0) {
            result.glyphs.push_back(placed);
            lines.back().count++;
        }
        pen += float(g->xAdvance);
        previous = cp;
        havePrevious = true;
    }
    lines.back().width = pen;

    float width = 0.0f;
    for (const LineGlyphs& line : lines) width = std::max(width, line.width);
    float lineHeight = float(font.lineHeight);
    result.lineCount = int(lines.size());
    result.size = Size(width, lineHeight * float(lines.size()));

    for (std::size_t l = 0; l < lines.size(); ++l) {
        float shift = 0.0f;
        if (alignment == TextAlignment::Center) shift = (width - lines[l].width) * 0.5f;
        if (alignment == TextAlignment::Right) shift = width - lines[l].width;
        // With two lines of height 20, the tops are at 40 and 20. A glyph 10 high with yOffset 3
        // was stored at y -13, so on the first line its bottom lands at 27 and its top at 37.
        float top = result.size.height - lineHeight * float(l);
        for (std::size_t k = 0; k < lines[l].count; ++k) {
            Rect& quad = result.glyphs[lines[l].first + k].quad;
            quad.origin.x += shift;
            quad.origin.y += top;
        }
    }
    return result;
}

} // namespace engine
