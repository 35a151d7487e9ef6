#pragma once
// Cuts part-pictures for animated layouts out of a full-size drawing canvas.
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Layout.h"

#include <string>

namespace assetgen {

// A square drawing board whose centre is the layout origin.
struct Board {
    explicit Board(int size) : canvas(size, size), size(size) {
        cairo_translate(canvas.cr(), size / 2.0, size / 2.0);
    }
    Canvas canvas;
    int size;
};

// Crops the board to its drawn pixels, writes the picture to root/rel and returns a sprite node
// whose anchor is the pivot (px, py) given in board coordinates (origin centre, y down).
LNode cutPart(Board& b, const std::string& root, const std::string& rel, const std::string& name,
              double px, double py);

} // namespace assetgen
