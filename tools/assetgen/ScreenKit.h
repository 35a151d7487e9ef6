#pragma once
// The pieces every screen group builds its layout documents from: widget nodes of the layout format
// (docs/layout-format.md), written as they are declared, with an optional timeline; and the
// outlined caption pictures the screens put their titles in.
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Text.h"

#include <sstream>
#include <string>
#include <vector>

namespace assetgen::kit {

std::string quoted(const std::string& s);
std::string num(double v); // the shortest form, up to six significant digits
std::string num(double v, int decimals); // at most `decimals` places, trailing zeros dropped
std::string pair(double a, double b);
std::string pair(double a, double b, int decimals);

struct Widget {
    std::string type, name;
    double x = 0, y = 0;
    std::vector<std::string> fields; // further "key": value pairs, already JSON
    std::vector<Widget> children;

    Widget& with(const std::string& key, const std::string& json);
    Widget& add(Widget child);
};

Widget node(const std::string& type, const std::string& name, double x, double y);
Widget sprite(const std::string& name, const std::string& picture, double x, double y);
Widget image(const std::string& name, const std::string& picture, double x, double y);
Widget button(const std::string& name, const std::string& picture, double x, double y);
Widget label(const std::string& name, const std::string& font, const std::string& text, double x, double y);
Widget nested(const std::string& name, const std::string& file, double x, double y);
Widget bar(const std::string& name, const std::string& picture, double x, double y);
// A full-screen veil that darkens what lies under a banner or popup.
Widget veil(const std::string& name, int opacity, int r = 0, int g = 0, int b = 0);

struct Key {
    int frame;
    std::string value;
};
struct Track {
    std::string node, property;
    std::vector<Key> keys;
};

struct Screen {
    // A document `file` whose root node is named `rootName` and is `w` × `h` (no size when `w` is 0).
    Screen(const std::string& file, const std::string& rootName, double w = 480, double h = 800);
    // The root named after the file.
    explicit Screen(const std::string& file, double w = 480, double h = 800) : Screen(file, file, w, h) {}

    void track(const std::string& n, const std::string& property, std::vector<Key> keys);

    std::string file;
    Widget root;
    int duration = 0;
    std::vector<Track> tracks;
    bool emptyTimeline = false; // a timeline block even when there is no duration
};

void writeWidget(std::ostringstream& o, const Widget& w, int depth);
// Writes the document below `root`, with its timeline when it has a duration; false when the
// file could not be written.
bool writeScreen(const std::string& root, const Screen& s);

TextStyle titleStyle(double size, Rgb top, Rgb bottom, Rgb outline);
// A caption on a transparent picture just wide enough for it. Its English keeps the Chinese width
// (its text shrinks to fit), or widens as far as `englishWidth` where the layout has that room.
void caption(const std::string& path, const char* text, double size, Rgb top = kWhite, Rgb bottom = hex(0xc8e6ff),
             Rgb outline = hex(0x0b1630), double englishWidth = 0);
// A glossy action button, its caption (if any) drawn in.
void captionButton(const std::string& path, const char* text, Rgb col, int w = 184, int h = 68, double size = 26);
// A round 96 × 104 icon button: the emblem on a disc ringed in `ring`, the caption below the disc.
void iconButton(const std::string& path, Emblem e, const char* text, Rgb ring);

} // namespace assetgen::kit
