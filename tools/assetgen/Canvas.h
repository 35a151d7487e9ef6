#pragma once
// Drawing helpers shared by every asset generator: a cairo surface with the studio's
// glow, outline and gradient conventions (see docs/art.md).
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
    double r, g, b;
};

// Hex colour 0xRRGGBB.
Rgb hex(uint32_t v);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t); // towards white
Rgb darker(Rgb c, double t);  // towards black

class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }
    int width() const { return _w; }
    int height() const { return _h; }

    void source(Rgb c, double a = 1.0);
    // Blurs the whole surface (premultiplied, so colour and alpha stay consistent).
    void blur(double radius);
    // Paints another canvas onto this one.
    void paint(const Canvas& other, double x = 0, double y = 0, double alpha = 1.0,
               cairo_operator_t op = CAIRO_OPERATOR_OVER);
    // A text was drawn on this canvas in the English pass (or painted onto it from another
    // canvas): the picture belongs to the English overlay (Overlay.h).
    void markText() { _showsText = true; }
    bool showsText() const { return _showsText; }
    // Writes a PNG (creating folders); in the English pass, below ROOT/en/ and only a picture that
    // shows a text. A picture that cannot be written ends the program with
    // an error and exit status 2, so these only ever answer true.
    bool savePng(const std::string& path) const;
    // Writes an opaque JPEG through SDL2_image; a failure ends the program the same way.
    bool saveJpeg(const std::string& path, int quality) const;

private:
    int _w, _h;
    cairo_surface_t* _surface;
    cairo_t* _cr;
    bool _showsText = false;
};

struct P {
    double x, y;
};

// Closed path from the right half (x >= 0) mirrored to the left.
void mirrored(cairo_t* cr, const std::vector<P>& right);

// A path-building callback drawn several times for glow, fill and outline.
using PathFn = void (*)(cairo_t*, void*);

// Glow: the current shape blurred in `glow` colour beneath; used for bullets and lights.
void glowBehind(Canvas& c, Rgb glow, double radius, double alpha, const std::function<void(cairo_t*)>& path);

// Filled shape with a vertical gradient and a dark outline of `outline` width.
void fillOutlined(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, Rgb outline, double width);

void linearV(cairo_t* cr, double y0, double y1, Rgb a, Rgb b, double alphaA = 1, double alphaB = 1);
void radial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double aIn = 1,
            double aOut = 0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);

void makeDirs(const std::string& filePath);

} // namespace assetgen
