/*
 * Maps each character of a text to a cell number in a picture cut into equal cells, then draws
 * those cells side by side. Layout and drawing are separate steps: a change of text rebuilds the
 * cell list and content size, and each draw turns the stored cells into quads for a single
 * triangle call. Both need the texture and cell size that init sets.
 */
#include "engine/text/LabelAtlas.h"

#include "engine/core/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TexturedQuad.h"
#include "engine/text/Utf8.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char32_t startChar)
{
    return createAutoreleased<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      char32_t startChar)
{
    if (!Node::init()) return false;
    // Refused before anything is stored, because relayout and draw divide by these sizes.
    if (itemWidth <= 0 || itemHeight <= 0) {
        NG_LOG_WARN("character map %s: cell size %d x %d is not positive", charMapFile.c_str(), itemWidth, itemHeight);
        return false;
    }
    Texture* texture = TextureCache::getInstance().addImage(charMapFile);
    if (!texture) return false;   // the cache has warned
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _file = charMapFile;
    _texture = texture;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    _text = text;
    // Must come after the fields above are set, since it reads the text, texture, cell size and
    // start character.
    relayout();
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    if (text == _text) return;
    _text = text;
    relayout();
}

void LabelAtlas::relayout()
{
    _cells.clear();
    // Integer division drops a partial cell at the right or bottom edge: a picture 100 wide with
    // cells of 16 has 6 columns.
    int columns = _texture->getPixelsWide() / _itemWidth;
    int rows = _texture->getPixelsHigh() / _itemHeight;
    long cellCount = long(columns) * rows;
    for (char32_t cp : decodeUtf8(_text)) {
        // Signed arithmetic keeps a character below the start negative instead of wrapping round.
        // With start '0' (48), '7' (55) gives cell 7 and '-' (45) gives -3, which is left out.
        long index = long(cp) - long(_startChar);
        if (index < 0 || index >= cellCount) {
            if (_warned.insert(cp).second) {
                std::string glyph;
                appendUtf8(cp, glyph);
                NG_LOG_WARN("character map %s has no cell for \"%s\"; left out", _file.c_str(), glyph.c_str());
            }
            // A character left out takes no space; the next one closes the gap.
            continue;
        }
        _cells.push_back(int(index));
    }
    setContentSize(Size(float(_cells.size()) * float(_itemWidth), _cells.empty() ? 0.0f : float(_itemHeight)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (_cells.empty() || getDisplayedOpacity() == 0) return;
    const Color4B color = displayedColor4B(getDisplayedColor(), getDisplayedOpacity());
    // Cannot be zero for a texture whose size is unchanged since relayout, which stores no cells
    // when no whole column fits.
    const int columns = _texture->getPixelsWide() / _itemWidth;
    const float w = float(_itemWidth), h = float(_itemHeight);
    std::vector<Vertex> vertices;
    vertices.reserve(_cells.size() * 6);
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        int cell = _cells[i];
        // With 10 columns, cell 13 is column 3 of row 1, counted from the top of the picture.
        Rect source(float(cell % columns) * w, float(cell / columns) * h, w, h);
        appendTexturedQuad(vertices, nodeToWorld, Rect(float(i) * w, 0, w, h), source,
                           float(_texture->getPixelsWide()), float(_texture->getPixelsHigh()), color);
    }
    renderer.drawTriangles(_texture.get(), vertices.data(), vertices.size(), BlendMode::Alpha);
}

} // namespace engine
