#pragma once
// Text drawn into pictures (captions, banners, tips) with the studio's CJK face.
#include "tools/assetgen/Canvas.h"

#include <string>

namespace assetgen {

// Path of the CJK face every text asset is drawn from.
const char* cjkFontPath();

struct TextStyle {
    double size = 24;
    Rgb fill{1, 1, 1};
    Rgb fill2{1, 1, 1}; // bottom of the vertical gradient
    Rgb outline{0, 0, 0};
    double outlineWidth = 3;
    bool bold = false;   // synthetic emboldening by a same-colour stroke
    double glow = 0;     // glow radius, 0 = none
    Rgb glowColor{1, 1, 1};
    // The room for the text. 0: the width around the centre up to the nearer edge of the picture.
    // Only the English pass fits a text to it (Overlay.h); the Chinese recipes are drawn to fit.
    double maxWidth = 0;
    bool oneLine = false;   // never broken into two lines (another text stands below)
};

// Selects the CJK face at `size` on cr (grey antialiasing, no hinting).
void useCjkFont(cairo_t* cr, double size);

// Draws one line centred at (cx, baseline-centre cy). Returns the drawn width. In the English pass
// the text is its English (Overlay.h), shrunk a little or broken into two lines to fit its room.
double drawTextCentered(Canvas& c, const std::string& utf8, double cx, double cy, const TextStyle& st);
// Width of one line at the given size. A picture sized by it keeps its size in the English pass
// (its English is fitted into the room the Chinese took), so the layouts hold in both languages.
double textWidth(Canvas& c, const std::string& utf8, double size);

} // namespace assetgen
