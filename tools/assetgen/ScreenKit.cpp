/*
 * Builds layout documents in memory and writes them out as JSON, and draws the captions and
 * buttons those layouts show. The widget helpers all start from node() and add fields as
 * ready-made JSON text; with() and add() grow the tree, and Screen holds its root and the
 * timeline's tracks. writeScreen() then walks the finished tree through writeWidget() and saves
 * the result, so whatever belongs in a document has to be added before that call. The picture
 * functions are independent of the tree: a widget refers to a picture only by its path.
 */
#include "tools/assetgen/ScreenKit.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

namespace assetgen::kit {

// Only adds the marks: the text goes in unchanged, so it must need no JSON escaping.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The stream's default precision applies: 182.316 comes out whole, while 1234567 becomes
// 1.23457e+06.
std::string num(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

std::string num(double v, int decimals) {
    // A value within a millionth of a whole number is written as that integer, so 3.0000001 gives
    // "3".
    if (std::fabs(v - std::round(v)) < 1e-6) return std::to_string(long(std::lround(v)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

std::string pair(double a, double b) { return "[" + num(a) + ", " + num(b) + "]"; }
std::string pair(double a, double b, int decimals) { return "[" + num(a, decimals) + ", " + num(b, decimals) + "]"; }

// `json` is pasted in as it stands, so a string value needs its own quotes, from quoted() or
// written out. Fields are appended, not replaced: a key given twice is written twice.
Widget& Widget::with(const std::string& key, const std::string& json) {
    fields.push_back("\"" + key + "\": " + json);
    return *this;
}

// The child is taken by value, so changes made to the caller's widget afterwards don't reach the
// tree; fill a panel before adding it. The return value is the parent, ready for the next child.
Widget& Widget::add(Widget child) {
    children.push_back(std::move(child));
    return *this;
}

Widget node(const std::string& type, const std::string& name, double x, double y) {
    Widget w;
    w.type = type;
    w.name = name;
    w.x = x;
    w.y = y;
    return w;
}
Widget sprite(const std::string& name, const std::string& picture, double x, double y) {
    return node("sprite", name, x, y).with("picture", quoted(picture));
}
Widget image(const std::string& name, const std::string& picture, double x, double y) {
    return node("image", name, x, y).with("picture", quoted(picture));
}
Widget button(const std::string& name, const std::string& picture, double x, double y) {
    return node("button", name, x, y).with("normal", quoted(picture)).with("pressedZoom", "true");
}
Widget label(const std::string& name, const std::string& font, const std::string& text, double x, double y) {
    return node("bmfont-label", name, x, y).with("font", quoted(font)).with("text", quoted(text));
}
Widget nested(const std::string& name, const std::string& file, double x, double y) {
    return node("layout", name, x, y).with("file", quoted(file));
}
Widget bar(const std::string& name, const std::string& picture, double x, double y) {
    return node("loading-bar", name, x, y).with("picture", quoted(picture)).with("percent", "100");
}
// The darkness goes into backgroundOpacity, which leaves the node's own opacity free for a fade
// track. The size matches Screen's default of 480 by 800.
Widget veil(const std::string& name, int opacity, int r, int g, int b) {
    return node("panel", name, 0, 0)
        .with("size", pair(480, 800))
        .with("backgroundColor", "[" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + "]")
        .with("backgroundOpacity", std::to_string(opacity));
}

Screen::Screen(const std::string& f, const std::string& rootName, double w, double h) : file(f) {
    root = node("node", rootName, 0, 0);
    // A width of 0 leaves the size out altogether, whatever the height.
    if (w > 0) root.with("size", pair(w, h));
}

// The name isn't checked against the tree, so it must match a widget's exactly. Keys are written
// in the order given.
void Screen::track(const std::string& n, const std::string& property, std::vector<Key> keys) {
    tracks.push_back({n, property, std::move(keys)});
}

// Writes no newline or comma after the closing brace, since only the caller knows whether a
// sibling follows. Children go two levels deeper because the "children" line takes the level
// between: at depth 2 the widget is indented by 4, that line by 6 and each child by 8.
void writeWidget(std::ostringstream& o, const Widget& w, int depth) {
    const std::string ind(depth * 2, ' ');
    o << ind << "{ \"type\": " << quoted(w.type) << ", \"name\": " << quoted(w.name)
      << ", \"position\": " << pair(w.x, w.y);
    for (const std::string& f : w.fields) o << ", " << f;
    if (!w.children.empty()) {
        o << ",\n" << ind << "  \"children\": [\n";
        for (size_t i = 0; i < w.children.size(); ++i) {
            writeWidget(o, w.children[i], depth + 2);
            o << (i + 1 < w.children.size() ? ",\n" : "\n");
        }
        o << ind << "  ]";
    }
    o << " }";
}

bool writeScreen(const std::string& root, const Screen& s) {
    // Success is reported although nothing is written, so callers carry on as usual.
    if (overlay::active()) return true;   // the English pass writes only pictures
    std::ostringstream o;
    o << "{\n  \"version\": 1,\n  \"root\":\n";
    writeWidget(o, s.root, 2);
    if (s.duration > 0 || s.emptyTimeline) {
        o << ",\n  \"timeline\": { \"duration\": " << s.duration << ", \"tracks\": [\n";
        for (size_t i = 0; i < s.tracks.size(); ++i) {
            const Track& t = s.tracks[i];
            // Key values go in unquoted, like a widget's fields: "255" becomes a number and a
            // pair() an array.
            o << "    { \"node\": " << quoted(t.node) << ", \"property\": " << quoted(t.property) << ", \"keys\": [";
            for (size_t j = 0; j < t.keys.size(); ++j)
                o << (j ? ", " : " ") << "{ \"frame\": " << t.keys[j].frame << ", \"value\": " << t.keys[j].value << " }";
            o << " ] }" << (i + 1 < s.tracks.size() ? ",\n" : "\n");
        }
        o << "  ] }";
    }
    o << "\n}\n";
    const std::string path = root + "/" + s.file;
    makeDirs(path);
    // Binary mode keeps the line ends as "\n" on Windows too.
    std::ofstream f(path, std::ios::binary);
    f << o.str();
    return bool(f);
}

TextStyle titleStyle(double size, Rgb top, Rgb bottom, Rgb outline) {
    TextStyle t;
    t.size = size;
    t.fill = top;
    t.fill2 = bottom;
    t.outline = outline;
    // The outline grows with the letters: 4.8 at size 40.
    t.outlineWidth = size * 0.12;
    t.bold = true;
    return t;
}

void caption(const std::string& path, const char* text, double size, Rgb top, Rgb bottom, Rgb outline,
             double englishWidth) {
    // The scope needs a name so that it lasts until the function returns; an unnamed one would end
    // on this line.
    const overlay::PictureScope picture(path);
    Canvas probe(8, 8);
    double width = textWidth(probe, text, size) + size * 0.6;
    // An English caption widens as its words need, up to `englishWidth`, where its layout has the
    // room around it (captions stand centred); beyond that its text shrinks.
    bool english = false;
    const std::string shown = overlay::english(text, english);
    // At size 24 the margin is 14.4. With a limit of 130, English words 100 wide give 114.4, so a
    // picture 115 wide; words 150 wide would need 164.4 and are held to 130.
    if (english && englishWidth > width)
        width = std::min(std::max(width, textWidth(probe, shown, size) + size * 0.6), englishWidth);
    const int w = int(std::ceil(width));
    const int h = int(std::ceil(size * 1.5));
    Canvas c(w, h);
    drawTextCentered(c, text, w / 2.0, h / 2.0, titleStyle(size, top, bottom, outline));
    c.savePng(path);
}

void captionButton(const std::string& path, const char* text, Rgb col, int w, int h, double size) {
    Canvas c(w, h);
    glowBehind(c, col, 5, 0.55, [&](cairo_t* g) { roundRect(g, 6, 6, w - 12, h - 12, (h - 12) / 2.5); });
    plate(c.cr(), 6, 6, w - 12, h - 12, (h - 12) / 2.5, col);
    // A null or empty text leaves a bare plate.
    if (text && *text) {
        TextStyle st = titleStyle(size, kWhite, hex(0xf2f6ff), darker(col, 0.7));
        // At the default 184 by 68 this is 184 - 12 - 22.4 = 149.6.
        st.maxWidth = w - 12 - (h - 12) / 2.5;   // inside the rounded ends
        drawTextCentered(c, text, w / 2.0, h / 2.0, st);
    }
    c.savePng(path);
}

void iconButton(const std::string& path, Emblem e, const char* text, Rgb ring) {
    Canvas c(96, 104);
    cairo_t* cr = c.cr();
    glowBehind(c, ring, 6, 0.6, [](cairo_t* g) { cairo_arc(g, 48, 42, 36, 0, 2 * M_PI); });
    cairo_arc(cr, 48, 42, 36, 0, 2 * M_PI);
    radial(cr, 40, 30, 50, hex(0x2c4a7a), hex(0x0c1630));
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    c.source(ring);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_save(cr);
    // The emblem is drawn about the origin, so the origin moves to the disc's centre; the restore
    // puts it back before the caption is placed in picture coordinates.
    cairo_translate(cr, 48, 42);
    drawEmblem(cr, e, 24);
    cairo_restore(cr);
    drawTextCentered(c, text, 48, 90, titleStyle(17, kWhite, hex(0xc8e6ff), hex(0x0b1630)));
    c.savePng(path);
}

} // namespace assetgen::kit
