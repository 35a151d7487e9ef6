// Text drawn as pictures: the nineteen loading tips and the nebula gift-value ribbons.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Overlay.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Text.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Without NG_ASSET_SOURCE_DIR the path is relative to the working directory.
std::string tipsFile() {
#ifdef NG_ASSET_SOURCE_DIR
    return std::string(NG_ASSET_SOURCE_DIR) + "/text/loading-tips.txt";
#else
    return "assets/text/loading-tips.txt";
#endif
}

// The English of tip N is the game's `loadingTip.N` (text/en.txt), the table the loading
// screen's other texts come from.
std::string englishTableFile() {
#ifdef NG_ASSET_SOURCE_DIR
    return std::string(NG_ASSET_SOURCE_DIR) + "/text/en.txt";
#else
    return "assets/text/en.txt";
#endif
}

// Registers each translation under the tip's own text, the string tipBanner later hands to
// drawTextCentered. If the table can't be opened, the loop doesn't run and nothing is added.
void giveTipsTheirEnglish(const std::vector<std::string>& tips) {
    std::ifstream in(englishTableFile());
    const std::string prefix = "loadingTip.";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        const size_t eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        // atoi stops at the space: "loadingTip.12 = Hello" gives 12, and the text starts three
        // characters after eq, at "Hello". Numbers outside the tip list are ignored.
        const int n = std::atoi(line.c_str() + prefix.size());
        if (n >= 0 && size_t(n) < tips.size()) overlay::addText(tips[n], line.substr(eq + 3));
    }
}

void tipBanner(const std::string& path, const std::string& text) {
    Canvas c(460, 76);
    cairo_t* cr = c.cr();
    const Rgb cyan = hex(0x4fd8ff);
    cairo_move_to(cr, 6, 38); cairo_line_to(cr, 28, 8); cairo_line_to(cr, 432, 8); cairo_line_to(cr, 454, 38);
    cairo_line_to(cr, 432, 68); cairo_line_to(cr, 28, 68); cairo_close_path(cr);
    linearV(cr, 8, 68, hex(0x102448), hex(0x060e20), 0.88, 0.88);
    // The path is preserved so that the border stroke follows the same hexagon.
    cairo_fill_preserve(cr);
    c.source(cyan, 0.85); cairo_set_line_width(cr, 2); cairo_stroke(cr);
    // "tip" tag
    cairo_move_to(cr, 28, 8); cairo_line_to(cr, 92, 8); cairo_line_to(cr, 84, 20); cairo_line_to(cr, 22, 20); cairo_close_path(cr);
    c.source(cyan); cairo_fill(cr);
    TextStyle tag;
    // Zero outline width skips the outline stroke, leaving only the bold stroke and the fill at
    // this small size.
    tag.size = 10; tag.outlineWidth = 0; tag.fill = tag.fill2 = hex(0x06142c); tag.bold = true;
    drawTextCentered(c, "小提示", 55, 14, tag);
    TextStyle t;
    t.size = 19; t.fill = kWhite; t.fill2 = hex(0xd4ecff); t.outline = hex(0x03091a); t.outlineWidth = 2;
    double w = textWidth(c, text, t.size);
    // The size is set from the original tip, even when a translation is drawn: a width of 500
    // gives 19 * 400 / 500 = 15.2. Any translation is then fitted starting from that reduced size,
    // within 2 * (230 - 3) = 454.
    if (w > 400) t.size *= 400 / w;
    drawTextCentered(c, text, 230, 42, t);
    c.savePng(path);
}

// Draws a ribbon notched 12 units deep at both ends, with the value in its caption.
void valueRibbon(const std::string& path, int value) {
    Canvas c(150, 56);
    cairo_t* cr = c.cr();
    const Rgb red = hex(0xe8283c);
    cairo_move_to(cr, 4, 8); cairo_line_to(cr, 146, 8); cairo_line_to(cr, 134, 28); cairo_line_to(cr, 146, 48);
    cairo_line_to(cr, 4, 48); cairo_line_to(cr, 16, 28); cairo_close_path(cr);
    fillOutlined(cr, lighter(red, 0.2), darker(red, 0.35), 8, 48, kInk, 2.5);
    TextStyle t;
    t.size = 22; t.fill = hex(0xfff6c8); t.fill2 = hex(0xffc83a); t.outline = hex(0x4a0008); t.outlineWidth = 2.5;
    t.bold = true;
    // The number is part of the lookup key, so each value needs its own overlay entry. A
    // translation has 2 * (75 - 3.5) = 143 of width, and a height of 49 that still allows two
    // lines at the full size of 22.
    drawTextCentered(c, "价值" + std::to_string(value) + "元", 75, 28, t);
    c.savePng(path);
}

} // namespace

// Reads and checks the whole list before drawing, so a wrong count returns false with no picture
// written. An unreadable file counts as 0 tips.
bool makeTextArt(const std::string& root) {
    std::ifstream in(tipsFile());
    std::vector<std::string> tips;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) tips.push_back(line);
    // The loading screen draws one of exactly 19 tips; a short or long list is a broken build.
    if (tips.size() != 19) {
        std::fprintf(stderr, "assetgen: %s has %zu tips, 19 needed\n", tipsFile().c_str(), tips.size());
        return false;
    }
    // Must come before the banners, which look up their translation while being drawn.
    if (overlay::active()) giveTipsTheirEnglish(tips);
    // The index is both the number in the picture's name and the N of its loadingTip.N entry, so
    // reordering the tips file changes both pairings.
    for (size_t i = 0; i < tips.size(); ++i) tipBanner(root + "/fontPNG/loading_" + std::to_string(i) + ".png", tips[i]);
    // the picture numbers of the nebula awards
    for (int v : {20, 25, 30, 80}) valueRibbon(root + "/fontPNG/xyjl_" + std::to_string(v) + "Y.png", v);
    return true;
}

} // namespace assetgen
