/*
 * Shows text in a shared bitmap font by keeping a finished layout and redrawing from it. Each
 * setter that changes text, font or alignment runs relayout, which decodes the text, places the
 * glyphs and updates the content size. Drawing only reads that layout and looks up the page
 * textures.
 */
#include "engine/text/LabelBMFont.h"

#include "engine/core/Log.h"
#include "engine/media/TexturedQuad.h"
#include "engine/text/Utf8.h"

#include <map>

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, TextAlignment alignment)
{
    return createAutoreleased<LabelBMFont>(text, fntFile, alignment);
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, TextAlignment alignment)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _text = text;
    _alignment = alignment;
    // Text and alignment are stored first because this call does the first layout, even when the
    // file name is empty.
    setFntFile(fntFile);
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == _text) return;
    _text = text;
    relayout();
}

void LabelBMFont::setFntFile(const std::string& fntFile)
{
    _fntFile = fntFile;
    // The label holds its own reference, so its font outlives a purge of the cache. There is no
    // early return for an unchanged name, so setting it again after a purge loads the file anew.
    _font = fntFile.empty() ? nullptr : BMFont::load(fntFile);
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment)
{
    if (alignment == _alignment) return;
    _alignment = alignment;
    relayout();
}

void LabelBMFont::relayout()
{
    if (!_font) {
        // Clears the old glyphs, which refer to pages of a font no longer held.
        _layout = TextLayoutResult{};
        setContentSize(Size());
        return;
    }
    _layout = layoutText(_font->getData(), decodeUtf8(_text), _alignment);
    for (char32_t missing : _layout.missing) {
        // The font remembers what was reported, so two labels sharing it give one warning between
        // them.
        if (!_font->firstMissing(missing)) continue;
        std::string glyph;
        appendUtf8(missing, glyph);
        NG_LOG_WARN("bitmap font %s has no character U+%04X \"%s\"; left out", _fntFile.c_str(), unsigned(missing),
                    glyph.c_str());
    }
    setContentSize(_layout.size);
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_font || _layout.glyphs.empty() || getDisplayedOpacity() == 0) return;
    const Color4B color = displayedColor4B(getDisplayedColor(), getDisplayedOpacity());
    // One batch per page, in page order.
    std::map<int, std::vector<Vertex>> batches;
    for (const PlacedGlyph& g : _layout.glyphs) {
        Texture* page = _font->getPage(g.page);
        // Skipping here also means no batch is made for a page without a texture, so the lookup in
        // the last loop finds one.
        if (!page) continue;
        appendTexturedQuad(batches[g.page], nodeToWorld, g.quad, g.source, float(page->getPixelsWide()),
                           float(page->getPixelsHigh()), color);
    }
    // Glyphs that overlap across pages therefore stack by page number, not by their order in the
    // text.
    for (auto& [page, vertices] : batches)
        renderer.drawTriangles(_font->getPage(page), vertices.data(), vertices.size(), BlendMode::Alpha);
}

} // namespace engine
