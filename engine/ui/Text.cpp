/*
 * Wraps a label node in a widget so that bitmap text can be laid out and touched like other
 * widgets. Both classes keep the label as a child and forward text changes to it, then call fit()
 * to copy the label's size to the widget. TextBMFont cannot exist without its label, while
 * TextAtlas may have none and keeps its own copy of the text.
 */
#include "engine/ui/Text.h"

namespace engine {
namespace ui {

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    return createAutoreleased<TextBMFont>(text, fntFile);
}

bool TextBMFont::init(const std::string& text, const std::string& fntFile)
{
    if (!Widget::init()) return false;
    _label = LabelBMFont::create(text, fntFile);
    if (!_label) return false;
    // With the anchor at the label's bottom left corner, copying its size is enough to make the
    // widget's box cover it.
    _label->setAnchorPoint({0, 0});
    addChild(_label);
    fit();
    return true;
}

void TextBMFont::fit()
{
    setContentSize(_label->getContentSize());
}

void TextBMFont::setFntFile(const std::string& fntFile)
{
    _label->setFntFile(fntFile);
    fit();
}

void TextBMFont::setString(const std::string& text)
{
    _label->setString(text);
    fit();
}

const std::string& TextBMFont::getString() const
{
    return _label->getString();
}

void TextBMFont::setAlignment(TextAlignment alignment)
{
    _label->setAlignment(alignment);
    fit();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, char32_t startChar)
{
    return createAutoreleased<TextAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool TextAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char32_t startChar)
{
    if (!Widget::init()) return false;
    _text = text;
    // Without a character map no label is made; the widget still holds the text, and a later
    // setProperty() can build the label.
    if (!charMapFile.empty()) setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            char32_t startChar)
{
    // The old label leaves the tree first, or both would be drawn. The pointer is cleared at once
    // because removal may free the label.
    if (_label) {
        _label->removeFromParent();
        _label = nullptr;
    }
    _text = text;
    _label = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
    if (_label) {
        _label->setAnchorPoint({0, 0});
        addChild(_label);
    }
    fit();
}

void TextAtlas::fit()
{
    setContentSize(_label ? _label->getContentSize() : Size());
}

void TextAtlas::setString(const std::string& text)
{
    _text = text;
    if (_label) _label->setString(text);
    fit();
}

const std::string& TextAtlas::getString() const
{
    return _text;
}

} // namespace ui
} // namespace engine
