#pragma once

#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
namespace ui {

// A bitmap-font label as a widget (layouts build these). Its content size follows the text.
class TextBMFont : public Widget {
public:
    static TextBMFont* create(const std::string& text = "", const std::string& fntFile = "");
    // False when the label cannot be made.
    bool init(const std::string& text, const std::string& fntFile);
    using Widget::init;
    void setFntFile(const std::string& fntFile);
    void setString(const std::string& text);
    const std::string& getString() const;
    void setAlignment(TextAlignment alignment);
    LabelBMFont* getLabel() const { return _label; }

    TextBMFont() = default;   // for createAutoreleased; use create()
    ~TextBMFont() override = default;

private:
    void fit();

    LabelBMFont* _label = nullptr;   // a child
};

// A character-map label as a widget.
class TextAtlas : public Widget {
public:
    static TextAtlas* create(const std::string& text = "", const std::string& charMapFile = "", int itemWidth = 0,
                             int itemHeight = 0, char32_t startChar = '0');
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              char32_t startChar);
    using Widget::init;
    // Replaces the label; a missing picture or bad cell size leaves the widget empty (warned).
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char32_t startChar);
    void setString(const std::string& text);
    const std::string& getString() const;
    LabelAtlas* getLabel() const { return _label; }

    TextAtlas() = default;   // for createAutoreleased; use create()
    ~TextAtlas() override = default;

private:
    void fit();

    LabelAtlas* _label = nullptr;   // a child, or null
    std::string _text;
};

} // namespace ui
} // namespace engine
