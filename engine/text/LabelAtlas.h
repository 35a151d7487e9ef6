#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"

#include <string>
#include <unordered_set>

namespace engine {

// A character-map label: text drawn from one picture of fixed-size cells, read in rows from the
// top left, the first cell holding `startChar` and each next cell the next character code. Used
// for digits. Characters outside the cells are left out (one warning per label and character).
class LabelAtlas : public Node {
public:
    // Null only when the picture cannot be loaded or the cell size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, char32_t startChar);
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              char32_t startChar);
    using Node::init;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Texture* getTexture() const { return _texture.get(); }
    Size getItemSize() const { return {float(_itemWidth), float(_itemHeight)}; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    LabelAtlas() = default;   // for createAutoreleased; use create()
    ~LabelAtlas() override = default;

private:
    void relayout();

    std::string _text;
    std::string _file;
    RefPtr<Texture> _texture;
    int _itemWidth = 0, _itemHeight = 0;
    char32_t _startChar = '0';
    std::vector<int> _cells;   // cell index of each shown character
    std::unordered_set<char32_t> _warned;
};

} // namespace engine
