#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/text/BMFont.h"
#include "engine/text/TextLayout.h"

#include <string>

namespace engine {

// Text in a bitmap font. UTF-8 text with line breaks; kerning; the anchor is the centre by default.
// Characters the font lacks are left out (one warning per font and character); a text cut inside
// a multi-byte character shows the complete characters only. Its content size follows the text.
class LabelBMFont : public Node {
public:
    // A label without a usable font still exists (it draws nothing and keeps its text).
    static LabelBMFont* create(const std::string& text = "", const std::string& fntFile = "",
                               TextAlignment alignment = TextAlignment::Left);
    bool init(const std::string& text, const std::string& fntFile, TextAlignment alignment);
    using Node::init;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return _alignment; }
    BMFont* getFont() const { return _font.get(); }

    // The laid-out glyphs (for tests and tools).
    const TextLayoutResult& getLayout() const { return _layout; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    LabelBMFont() = default;   // for createAutoreleased; use create()
    ~LabelBMFont() override = default;

private:
    void relayout();

    std::string _text;
    std::string _fntFile;
    TextAlignment _alignment = TextAlignment::Left;
    RefPtr<BMFont> _font;
    TextLayoutResult _layout;
};

} // namespace engine
