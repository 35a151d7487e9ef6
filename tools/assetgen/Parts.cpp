/*
 * Trims a drawn board to its visible pixels, saves the crop and returns a node placed so that the
 * pivot keeps its position on the board.
 */
#include "tools/assetgen/Parts.h"

#include <algorithm>
#include <cstdio>

namespace assetgen {

LNode cutPart(Board& b, const std::string& root, const std::string& rel, const std::string& name,
              double px, double py) {
    cairo_surface_t* s = b.canvas.surface();
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int x0 = b.size, y0 = b.size, x1 = -1, y1 = -1;
    for (int y = 0; y < b.size; ++y)
        for (int x = 0; x < b.size; ++x)
            if (d[y * stride + x * 4 + 3] > 2) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    // An empty board still yields a tiny transparent picture around the centre, never a negative
    // size.
    if (x1 < 0) { x0 = y0 = b.size / 2; x1 = y1 = b.size / 2; }
    x0 = std::max(0, x0 - 1); y0 = std::max(0, y0 - 1);
    x1 = std::min(b.size - 1, x1 + 1); y1 = std::min(b.size - 1, y1 + 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    Canvas out(w, h);
    out.paint(b.canvas, -x0, -y0);
    // A failed write is only reported; the node is returned all the same.
    if (!out.savePng(root + "/" + rel)) std::fprintf(stderr, "assetgen: cannot write %s\n", rel.c_str());
    const double half = b.size / 2.0;
    const double bx = px + half, by = py + half; // pivot in pixels
    LNode n;
    n.name = name;
    n.image = rel;
    n.w = w;
    n.h = h;
    // With a board of 200, pivot 0 and a crop from 80 that is 40 wide, this gives (100 - 80) / 40
    // = 0.5.
    n.ax = (bx - x0) / w;
    n.ay = 1.0 - (by - y0) / h; // anchors count from the bottom
    n.x = px;
    n.y = -py;
    return n;
}

} // namespace assetgen
