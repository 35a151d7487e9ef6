// The result screens and shared popups: the victory and defeat banners, the flash and stars that
// crown a result, the stage-clear and stage-failed screens, the reward popup and its header, the
// level-up popup and the top bar, with the pictures only they use (UI/result/). Captions are drawn
// into their pictures; numbers are bitmap-font labels the game fills.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/ScreenKit.h"
#include "tools/assetgen/Text.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

const std::string kDir = "UI/result/";
const Rgb kGold = hex(0xffc23a);
const Rgb kCyan = hex(0x4fd8ff);
const Rgb kRed = hex(0xe0443a);

// ---- layout documents ------------------------------------------------------------------------

using namespace kit;

// Result documents always carry a timeline block, empty or not.
void write(const std::string& root, Screen& s) {
    // With this flag writeScreen emits a timeline block even at duration 0, so the screens that
    // don't move, such as the top bar, still end in a block with "duration": 0 and no tracks.
    s.emptyTimeline = true;
    writeScreen(root, s);
}

// Gives a "[x, y]" JSON value for fields and keys that take two numbers: p(0.85, 1) becomes
// "[0.85, 1]".
std::string p(double a, double b) { return pair(a, b); }

// ---- pictures --------------------------------------------------------------------------------

// A five-pointed star path centred at the origin.
void starPath(cairo_t* cr, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners stand 36 degrees apart, outer and inner by turns. Cairo's y grows downwards,
        // so starting at -90 degrees puts the first tip at (0, -outer), straight up; the next
        // corner is an inner one at -54 degrees.
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

void star(const std::string& path, bool full) {
    const int s = 96;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    if (full) {
        // The glow is laid before the star so that the star covers its middle. The callback makes
        // its own translate because the one on `cr` comes later; both must give the same centre,
        // (48, 50), or the glow slips off the star.
        glowBehind(c, kGold, 7, 0.9, [&](cairo_t* g) {
            cairo_translate(g, s / 2.0, s / 2.0 + 2);
            starPath(g, 38, 17);
        });
    }
    cairo_save(cr);
    cairo_translate(cr, s / 2.0, s / 2.0 + 2);
    // With an outer radius of 38 the top tip is at -38 and the two lower tips at about 38 *
    // sin(54°) = 30.7, which is why the gradient runs from -38 to 30. A new radius needs new
    // gradient ends.
    starPath(cr, 38, 17);
    if (full) linearV(cr, -38, 30, hex(0xfff3a0), hex(0xe08a10));
    else linearV(cr, -38, 30, hex(0x2a3a5e), hex(0x101a32), 0.9, 0.9);
    // The path is kept through the fill and the first stroke. The ink line, 3.5 wide, goes down
    // first and the light line, 1.4 wide, over it, so about 1 unit of ink stays on each side. The
    // last stroke drops the path.
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    c.source(full ? hex(0xfff6d0) : hex(0x4a6a9a), full ? 0.9 : 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (full) { // a glint on the upper left arm
        // A smaller star about the same centre, laid over the finished one in thin white to
        // brighten its middle. It starts from an empty path because the stroke above cleared the
        // old one.
        starPath(cr, 22, 10);
        c.source(kWhite, 0.25);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    c.savePng(path);
}

// Light rays for the flash behind a result, drawn to be blended additively.
void rays(const std::string& path, Rgb col) {
    // The half side of 180 is the limit for the rays: the long ones reach 178, so no tip is cut
    // off by the picture's edge.
    const int s = 360;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_translate(cr, s / 2.0, s / 2.0);
    for (int i = 0; i < 16; ++i) {
        // Sixteen wedges stand 22.5 degrees apart, even ones long and broad, odd ones short and
        // narrow. Neighbours take up 0.1 + 0.06 radians of the 0.39 between them, so clear gaps
        // remain all the way out.
        const double a = i * M_PI / 8, half = i % 2 ? 0.06 : 0.1, len = i % 2 ? 150 : 178;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, len * std::cos(a - half), len * std::sin(a - half));
        cairo_line_to(cr, len * std::cos(a + half), len * std::sin(a + half));
        cairo_close_path(cr);
    }
    // One gradient about the centre serves all the wedges. It reaches zero at 178, the long rays'
    // length, so they fade out completely; the short ones stop at 150 with about 0.14 opacity
    // left.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 178);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this gives back only the one from creating the
    // pattern.
    cairo_pattern_destroy(g);
    // A bright core over the point where the wedges meet. Its opacity falls to 0 at the same
    // radius, 70, as the disc filled with it, so no rim shows.
    radial(cr, 0, 0, 70, lighter(col, 0.6), col, 0.8, 0);
    cairo_arc(cr, 0, 0, 70, 0, 2 * M_PI);
    cairo_fill(cr);
    c.savePng(path);
}

void sparkle(const std::string& path) {
    const int s = 48;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_translate(cr, s / 2.0, s / 2.0);
    // Four thin arms at right angles, each 22 long from the centre of a 48 picture, which leaves 2
    // units clear at the tips. The round core drawn afterwards hides where they join.
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 22 * std::cos(a - 0.12), 22 * std::sin(a - 0.12));
        cairo_line_to(cr, 22 * std::cos(a + 0.12), 22 * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    c.source(hex(0xfff2c0), 0.95);
    cairo_fill(cr);
    radial(cr, 0, 0, 10, kWhite, hex(0xffd060), 1, 0);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_fill(cr);
    c.savePng(path);
}

// A result banner: a wide plate with swept wings and a big title.
void resultBanner(const std::string& path, const char* text, Rgb col, Rgb textTop, Rgb textBottom, bool wings) {
    const int w = 460, h = 170;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    if (wings) {
        // The wings are mirrored through `side`: the first feather's tip is at (430, 40) on the
        // right and (30, 40) on the left. Their roots, at 110 to 120 from the middle, lie inside
        // the plate's outline, so the plate has to be painted after them to cover the joins.
        for (int side : {-1, 1}) {
            for (int f = 0; f < 4; ++f) {
                const double cx = w / 2.0 + side * (150 + f * 16), top = 40 + f * 14;
                cairo_move_to(cr, w / 2.0 + side * 110, 98);
                cairo_line_to(cr, cx + side * 50, top);
                cairo_line_to(cr, cx + side * 30, top + 30);
                cairo_line_to(cr, w / 2.0 + side * 120, 120);
                cairo_close_path(cr);
            }
        }
        // All the feathers are one path, so they share a single gradient, while the stroke still
        // outlines each of them.
        linearV(cr, 30, 130, lighter(kGold, 0.4), darker(kGold, 0.35));
        cairo_fill_preserve(cr);
        c.source(kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    glowBehind(c, col, 9, 0.85, [&](cairo_t* g) { roundRect(g, 70, 58, w - 140, 74, 16); });
    // Six corners: the plate is 74 high between y 58 and 132 and runs to a point at x 56 and x
    // 404, halfway down at y 95. The gradient below uses the same 58 and 132, so it has to move
    // with the plate.
    cairo_move_to(cr, 56, 95); cairo_line_to(cr, 90, 58); cairo_line_to(cr, w - 90, 58); cairo_line_to(cr, w - 56, 95);
    cairo_line_to(cr, w - 90, 132); cairo_line_to(cr, 90, 132); cairo_close_path(cr);
    linearV(cr, 58, 132, lighter(col, 0.15), darker(col, 0.6));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 3.5); cairo_stroke_preserve(cr);
    c.source(lighter(col, 0.6), 0.9); cairo_set_line_width(cr, 1.4); cairo_stroke(cr);
    TextStyle t = titleStyle(54, textTop, textBottom, kInk);
    t.glow = 6;
    t.glowColor = col;
    drawTextCentered(c, text, w / 2.0, 92, t);
    c.savePng(path);
}

// The plus button beside each value of the top bar.
void plus(const std::string& path) {
    const int s = 34;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_arc(cr, s / 2.0, s / 2.0, 14, 0, 2 * M_PI);
    // The gradient's centre, (13, 12), is up and to the left of the disc's own, (17, 17), so the
    // button looks lit from that side.
    radial(cr, 13, 12, 18, hex(0x8cff9a), hex(0x1a8a3a));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 2.5); cairo_stroke(cr);
    // Both bars are one path, stroked twice: ink 6 wide, then white 3.2 wide, which leaves an even
    // 1.4 ink edge. Stroking them one at a time would let the second bar's ink cut across the
    // first bar's white.
    cairo_move_to(cr, s / 2.0 - 7, s / 2.0); cairo_line_to(cr, s / 2.0 + 7, s / 2.0);
    cairo_move_to(cr, s / 2.0, s / 2.0 - 7); cairo_line_to(cr, s / 2.0, s / 2.0 + 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    c.source(kInk); cairo_set_line_width(cr, 6); cairo_stroke_preserve(cr);
    c.source(kWhite); cairo_set_line_width(cr, 3.2); cairo_stroke(cr);
    c.savePng(path);
}

// A thin divider line that fades out at both ends.
void divider(const std::string& path, Rgb col) {
    Canvas c(400, 8);
    cairo_t* cr = c.cr();
    // Opacity rises from 0 at the left end to 0.9 in the middle and falls back to 0, so at x 100
    // it is 0.45. The line itself is 2 units high, in the middle of a picture 8 high.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 400, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, col.r, col.g, col.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 3, 400, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.savePng(path);
}

// A broken-shield emblem for the stage-failed screen.
// The well one reward row sits in: a faint navy plate with a thin cyan rim, so the slots a result
// leaves empty read as open places in the grid rather than bare panel.
void rewardSlot(const std::string& path) {
    // stageClear sets these plates 165 apart across and 70 down, so the size of 150 by 54 leaves
    // gaps of 15 and 16 between them. The outline is inset by 1.5 so that its rim, 1.5 wide and
    // centred on the path, isn't cut by the picture's edge.
    Canvas c(150, 54);
    cairo_t* cr = c.cr();
    roundRect(cr, 1.5, 1.5, 147, 51, 12);
    linearV(cr, 1.5, 52.5, hex(0x1c3a6e), hex(0x0a1834), 0.55, 0.7);
    cairo_fill_preserve(cr);
    c.source(kCyan, 0.28);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    c.savePng(path);
}

void brokenShield(const std::string& path) {
    const int s = 150;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    // One outline for both the glow and the shield, so the two can't drift apart. It takes the
    // context as an argument because the glow hands in its own.
    auto shield = [](cairo_t* g) {
        cairo_move_to(g, 75, 14);
        cairo_curve_to(g, 100, 26, 120, 28, 130, 30);
        cairo_curve_to(g, 130, 90, 110, 120, 75, 140);
        cairo_curve_to(g, 40, 120, 20, 90, 20, 30);
        cairo_curve_to(g, 30, 28, 50, 26, 75, 14);
        cairo_close_path(g);
    };
    glowBehind(c, kRed, 8, 0.6, shield);
    shield(cr);
    linearV(cr, 14, 140, hex(0x5a6a88), hex(0x1c2438));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 4); cairo_stroke(cr);
    // The crack is an open zigzag from the top edge to near the lower point. The stroke before it
    // has cleared the shield's path; were that still there, the crack's two strokes would run
    // round the shield as well.
    cairo_move_to(cr, 80, 16); cairo_line_to(cr, 66, 60); cairo_line_to(cr, 86, 78); cairo_line_to(cr, 70, 138);
    c.source(kInk); cairo_set_line_width(cr, 7); cairo_stroke_preserve(cr);
    c.source(hex(0xff7a5a)); cairo_set_line_width(cr, 2.5); cairo_stroke(cr);
    c.savePng(path);
}

void makePictures(const std::string& root) {
    // The documents below refer to their pictures by kDir and the file name, so a picture renamed
    // here must be renamed there too.
    const std::string d = root + "/" + kDir;
    resultBanner(d + "banner_win.png", "挑战胜利", hex(0xd8841a), hex(0xfff8d0), hex(0xffc23a), true);
    resultBanner(d + "banner_lose.png", "挑战失败", hex(0x8a2a2a), hex(0xf0f0f4), hex(0x9aa4b8), false);
    rays(d + "rays_gold.png", kGold);
    rays(d + "rays_cyan.png", kCyan);
    sparkle(d + "sparkle.png");
    star(d + "star_full.png", true);
    star(d + "star_empty.png", false);
    plus(d + "plus.png");
    divider(d + "divider.png", kCyan);
    rewardSlot(d + "slot.png");
    brokenShield(d + "broken_shield.png");
    caption(d + "title_clear.png", "关卡完成", 40, hex(0xfff8d0), kGold, hex(0x3a2000));
    caption(d + "title_failed.png", "关卡失败", 40, hex(0xf4f4f8), hex(0xaab4c8), hex(0x200808));
    caption(d + "title_result.png", "战斗结算", 40, hex(0xfff8d0), kGold, hex(0x3a2000));
    caption(d + "title_gift.png", "恭喜获得", 40, hex(0xfff8d0), kGold, hex(0x3a2000));
    // The last argument lets the English title grow to 240 wide. The captions without it keep the
    // width of their Chinese text.
    caption(d + "title_levelup.png", "机甲升级", 34, kWhite, hex(0xc8e6ff), hex(0x0b1630), 240);
    caption(d + "score.png", "得分", 26);
    caption(d + "rewards.png", "获得奖励", 26);
    caption(d + "fail_hint.png", "升级机甲装备，提升战力再来挑战吧！", 22);
    // The level-up popup's rows: in English as wide as the row's caption column.
    caption(d + "lv_level.png", "等级", 24, kWhite, hex(0xc8e6ff), hex(0x0b1630), 130);
    caption(d + "lv_life.png", "生命", 24, kWhite, hex(0xc8e6ff), hex(0x0b1630), 130);
    caption(d + "lv_score.png", "分数加成", 24, kWhite, hex(0xc8e6ff), hex(0x0b1630), 130);
    caption(d + "lv_power.png", "战斗力", 24, kWhite, hex(0xc8e6ff), hex(0x0b1630), 130);
    caption(d + "lv_coin.png", "金币", 24, kWhite, hex(0xc8e6ff), hex(0x0b1630), 130);
    caption(d + "lv_diamond.png", "钻石", 24, kWhite, hex(0xc8e6ff), hex(0x0b1630), 130);
    // These take captionButton's default size of 184 by 68. Paired at x 130 and 350 on the result
    // screens, they span 38 to 222 and 258 to 442, so a wider button eats into the gap of 36.
    captionButton(d + "btn_back.png", "返回", hex(0x3a6fd6));
    captionButton(d + "btn_next.png", "继续", hex(0xe0861a));
    captionButton(d + "btn_again.png", "再来一次", hex(0xe0861a));
    captionButton(d + "btn_ok.png", "确定", hex(0x2fa84a));
}

// ---- the documents ---------------------------------------------------------------------------

const std::string kNumberFont = "font/shuzi_3.fnt";
const std::string kGoldFont = "font/shuzi_4.fnt";
const std::string kCommonFont = "font/shuzitongyong.fnt";
const std::string kStaminaFont = "font/shuzi-tili.fnt";

// The light burst that crowns a result: rays turning and fading, sparkles popping.
void flash(const std::string& root) {
    // A width of 0 leaves the root without a size. The positions here are offsets from the middle
    // of the burst, so it can be laid wherever it is needed.
    Screen s("chuangGSL.csb", 0, 0);
    s.root.add(sprite("rays", kDir + "rays_gold.png", 0, 0).with("blend", "\"additive\"").with("opacity", "0"));
    s.root.add(sprite("rays2", kDir + "rays_cyan.png", 0, 0).with("blend", "\"additive\"").with("opacity", "0")
                   .with("scale", "0.7"));
    // Each row holds x, y and the frame at which that sparkle starts.
    const double spark[5][3] = {{-150, 30, 4}, {140, 50, 10}, {-90, -40, 16}, {110, -30, 22}, {0, 70, 28}};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "spark" + std::to_string(i);
        s.root.add(sprite(name, kDir + "sparkle.png", spark[i][0], spark[i][1]).with("blend", "\"additive\"")
                       .with("opacity", "0"));
        const int f = int(spark[i][2]);
        // The zero repeated at frame f keeps a sparkle dark until its turn. The last one, with f =
        // 28, is brightest at 32 and gone at 46, well inside the 60 frames; a later start must
        // leave room for its 18 frames.
        s.track(name, "opacity", {{0, "0"}, {f, "0"}, {f + 4, "255"}, {f + 18, "0"}});
        s.track(name, "scale", {{f, "0.3"}, {f + 6, "1.3"}, {f + 18, "0.5"}});
    }
    s.duration = 60;
    // The gold rays flare to full by frame 6 and overshoot their size at 10. The cyan ones peak
    // two frames later and turn the other way. Both end at opacity 0, so nothing of the burst is
    // left on the last frame.
    s.track("rays", "opacity", {{0, "0"}, {6, "255"}, {36, "200"}, {60, "0"}});
    s.track("rays", "scale", {{0, "0.2"}, {10, "1.15"}, {60, "1"}});
    s.track("rays", "rotation", {{0, "0"}, {60, "45"}});
    s.track("rays2", "opacity", {{0, "0"}, {8, "200"}, {40, "140"}, {60, "0"}});
    s.track("rays2", "rotation", {{0, "0"}, {60, "-60"}});
    write(root, s);
}

// Three star wells; the stars land one after the other, done at frames 10, 25 and 40.
void stars(const std::string& root) {
    Screen s("stars.csb", 0, 0);
    const double xs[3] = {-96, 0, 96}, ys[3] = {-8, 10, -8};
    const int ends[3] = {10, 25, 40};
    for (int i = 0; i < 3; ++i) {
        const std::string id = std::to_string(i + 1);
        // The empty well is added before its star, so the star lands on top, and the well is what
        // shows while the star is still at opacity 0.
        s.root.add(sprite("star_slot_" + id, kDir + "star_empty.png", xs[i], ys[i]));
        s.root.add(sprite("star_" + id, kDir + "star_full.png", xs[i], ys[i]).with("opacity", "0"));
        // A star starts on the frame where the one before it finished: 0 to 10, 10 to 25, 25 to
        // 40. At frame 25, then, two stars have settled and the third is still invisible.
        const int start = i == 0 ? 0 : ends[i - 1];
        const int end = ends[i];
        s.track("star_" + id, "opacity", {{start, "0"}, {start + 3, "255"}});
        // The star falls from 2.6 times its size, squashes to 0.85 three frames before its end and
        // settles at 1. The second star is opaque at 13, smallest and upright at 22, and done at
        // 25.
        s.track("star_" + id, "scale", {{start, "2.6"}, {end - 3, "0.85"}, {end, "1"}});
        s.track("star_" + id, "rotation", {{start, "-40"}, {end - 3, "0"}});
    }
    s.duration = 40;
    write(root, s);
}

void victoryBanner(const std::string& root) {
    Screen s("tgsl.csb");
    s.root.add(veil("tgsl_veil", 150));
    // Above the flash the game lays into this layout, so the rays never wash out the title.
    s.root.add(sprite("tgsl_banner", kDir + "banner_win.png", 240, 540).with("opacity", "0").with("zOrder", "2"));
    s.duration = 20;
    // This fades the node's own opacity, which is a separate field from the backgroundOpacity of
    // 150 that veil() sets.
    s.track("tgsl_veil", "opacity", {{0, "0"}, {8, "255"}});
    s.track("tgsl_banner", "opacity", {{0, "0"}, {6, "255"}});
    // The title drops in from three times its size, dips to 0.92 at frame 12 and rests at 1 on
    // frame 20, the end of the timeline.
    s.track("tgsl_banner", "scale", {{0, "3"}, {12, "0.92"}, {20, "1"}});
    write(root, s);
}

void defeatBanner(const std::string& root) {
    Screen s("tgsb.csb");
    s.root.add(veil("tgsb_veil", 170, 40, 0, 0));
    s.root.add(sprite("tgsb_banner", kDir + "banner_lose.png", 240, 500));
    s.root.add(sprite("tgsb_shield", kDir + "broken_shield.png", 240, 640).with("scale", "0.8"));
    // With no tracks and no duration, the timeline block here is the empty one that write() asks
    // for.
    write(root, s);
}

// The backdrop both full result screens stand on.
void backdrop(Screen& s, int veilOpacity) {
    s.root.add(sprite("bg", "UI/zjm_bg.png", 240, 400));
    s.root.add(veil("bg_veil", veilOpacity, 2, 4, 14));
}

void stageClear(const std::string& root) {
    Screen s("cgcg.csb");
    // The backdrop goes in first, because widgets are written in the order they are added and the
    // picture and veil belong under the rest.
    backdrop(s, 150);
    // Layout y grows upwards, the other way from the pictures' y: the title at 722 is near the top
    // of the 800 high screen and the buttons at 96 near the bottom.
    s.root.add(sprite("cgcg_title", kDir + "title_clear.png", 240, 722).with("scale", "0.8"));
    s.root.add(sprite("cgcg_score", kDir + "score.png", 150, 550));
    s.root.add(label("zt_fenS", kGoldFont, "0000000", 290, 550));
    s.root.add(sprite("cgcg_panel", "UI/kit/panel_plain.png", 240, 330));
    s.root.add(sprite("cgcg_rewards", kDir + "rewards.png", 240, 462));
    s.root.add(sprite("cgcg_divider", kDir + "divider.png", 240, 432));
    // Under the game's reward rows: two columns 165 apart, rows 70 apart from 377 down.
    for (int k = 0; k < 6; ++k)
        s.root.add(sprite("cgcg_slot_" + std::to_string(k), kDir + "slot.png", 162 + (k % 2) * 165, 377 - (k / 2) * 70));
    s.root.add(button("back_all", kDir + "btn_back.png", 130, 96));
    s.root.add(button("an_xiaYG", kDir + "btn_next.png", 350, 96));
    write(root, s);
}

void stageFailed(const std::string& root) {
    Screen s("cgsb.csb");
    backdrop(s, 170);
    s.root.add(sprite("cgsb_title", kDir + "title_failed.png", 240, 690));
    s.root.add(sprite("cgsb_panel", "UI/kit/panel_plain.png", 240, 430));
    // At full size the shield picture covers y 405 to 555, just clear of the divider at 384.
    s.root.add(sprite("cgsb_shield", kDir + "broken_shield.png", 240, 480));
    s.root.add(sprite("cgsb_divider", kDir + "divider.png", 240, 384));
    s.root.add(sprite("cgsb_hint", kDir + "fail_hint.png", 240, 340));
    s.root.add(button("back_all", kDir + "btn_back.png", 130, 96));
    s.root.add(button("an_zaiLYC", kDir + "btn_again.png", 350, 96));
    write(root, s);
}

// The reward popup: frames 0-13 pop the panel in; frame 13 is the settled popup.
void rewardPopup(const std::string& root) {
    Screen s("jltc.csb");
    s.root.add(veil("jltc_veil", 160));
    // Frame and divider hang from one node, so a single scale track pops them together about (240,
    // 430). The button is added to the root instead: it keeps its size and has its own fade.
    Widget panel = node("node", "jltc_panel", 240, 430);
    panel.add(sprite("jltc_frame", "UI/kit/panel_small.png", 0, 0));
    panel.add(sprite("jltc_divider", kDir + "divider.png", 0, -58).with("scale", p(0.85, 1)));
    s.root.add(panel);
    s.root.add(button("an_queR", kDir + "btn_ok.png", 240, 342));
    s.duration = 13;
    s.track("jltc_veil", "opacity", {{0, "0"}, {6, "255"}});
    s.track("jltc_panel", "scale", {{0, "0.6"}, {9, "1.05"}, {13, "1"}});
    s.track("jltc_panel", "opacity", {{0, "0"}, {5, "255"}});
    // The button stays hidden until frame 8, when the panel is almost at its full size, and is
    // fully there at 13.
    s.track("an_queR", "opacity", {{0, "0"}, {8, "0"}, {13, "255"}});
    write(root, s);
}

// The popup's "gift" header: the title lands on a turning burst.
void giftHeader(const std::string& root) {
    Screen s("gongXHD.csb", 0, 0);
    s.root.add(sprite("gxhd_rays", kDir + "rays_gold.png", 0, 0).with("blend", "\"additive\"").with("scale", "0.55")
                   .with("opacity", "0"));
    s.root.add(sprite("gxhd_title", kDir + "title_gift.png", 0, 0));
    s.duration = 30;
    // The burst ends at 150 rather than 0, so it still glows behind the title once the timeline is
    // over.
    s.track("gxhd_rays", "opacity", {{0, "0"}, {8, "220"}, {30, "150"}});
    s.track("gxhd_rays", "rotation", {{0, "0"}, {30, "30"}});
    // The title is at rest by frame 14; the remaining frames only turn and dim the rays.
    s.track("gxhd_title", "scale", {{0, "2.2"}, {9, "0.9"}, {14, "1"}});
    s.track("gxhd_title", "opacity", {{0, "0"}, {5, "255"}});
    write(root, s);
}

void levelUpPopup(const std::string& root) {
    Screen s("jjsj2.csb");
    s.root.add(veil("jjsj2_veil", 170));
    Widget panel = node("node", "jjsj2_panel", 240, 420);
    panel.add(sprite("jjsj2_frame", "UI/kit/panel_popup.png", 0, 0));
    panel.add(sprite("jjsj2_title", kDir + "title_levelup.png", 0, 270));
    panel.add(sprite("jjsj2_rays", kDir + "rays_cyan.png", 0, 165).with("blend", "\"additive\"").with("scale", "0.55"));
    panel.add(sprite("jjsj2_craft", "UI/zjm_jj1.png", 0, 165).with("scale", "0.5"));
    struct Row {
        const char* caption;
        const char* name;
        const char* icon;
    };
    // A null icon means the row has just a caption and a number. The loop below counts to 6 by
    // hand, so it must be changed along with this table.
    const Row rows[] = {{"lv_level.png", "zt_dengJ", nullptr}, {"lv_life.png", "zt_shengM", nullptr},
                        {"lv_score.png", "zt_fenS", nullptr},  {"lv_power.png", "zt_zhanDL", nullptr},
                        {"lv_coin.png", "zt_jinB", "UI/jinB_all.png"}, {"lv_diamond.png", "zt_zuanS", "UI/zuanS_all.png"}};
    for (int i = 0; i < 6; ++i) {
        // Offsets from the panel's centre at y 420: the rows run from 60 down to -160, which is
        // 480 to 260 on the screen. A seventh row would land at 216 and run into the button, whose
        // picture reaches up to 224.
        const double y = 60 - i * 44;
        panel.add(sprite(std::string("jjsj2_row") + std::to_string(i), kDir + rows[i].caption, -90, y));
        if (rows[i].icon)
            panel.add(sprite(std::string("jjsj2_icon") + std::to_string(i), rows[i].icon, 10, y).with("scale", "0.5"));
        panel.add(label(rows[i].name, kNumberFont, "+0", 90, y));
    }
    panel.add(sprite("jjsj2_divider", kDir + "divider.png", 0, 90));
    s.root.add(panel);
    s.root.add(button("an_queD", kDir + "btn_ok.png", 240, 190));
    s.duration = 20;
    s.track("jjsj2_veil", "opacity", {{0, "0"}, {8, "255"}});
    s.track("jjsj2_panel", "scale", {{0, "0.6"}, {12, "1.05"}, {20, "1"}});
    s.track("jjsj2_panel", "opacity", {{0, "0"}, {6, "255"}});
    s.track("jjsj2_rays", "rotation", {{0, "0"}, {20, "40"}});
    write(root, s);
}

void topBar(const std::string& root) {
    Screen s("tjz.csb");
    s.root.add(sprite("tjz_bg", "UI/kit/top_bar.png", 240, 768));
    const char* icons[3] = {"UI/tiL_all.png", "UI/jinB_all.png", "UI/zuanS_all.png"};
    const char* labels[3] = {"zt_tiL", "zt_jinB", "zt_zuanS"};
    // The four arrays go together by index, with stamina first and in its own font.
    const std::string fonts[3] = {kStaminaFont, kCommonFont, kCommonFont};
    const char* texts[3] = {"80/80", "0", "0"};
    for (int i = 0; i < 3; ++i) {
        // Three groups 156 apart, centred at 84, 240 and 396, with the icon 56 to the left and the
        // plus 56 to the right. The last plus is at 452 and, being 34 wide, ends at 469 on a
        // screen 480 wide.
        const double cx = 84 + i * 156;
        s.root.add(sprite(std::string("tjz_icon") + std::to_string(i + 1), icons[i], cx - 56, 777).with("scale", "0.55"));
        s.root.add(label(labels[i], fonts[i], texts[i], cx + 2, 777).with("scale", "0.9"));
        s.root.add(button("tjz_jh" + std::to_string(i + 1), kDir + "plus.png", cx + 56, 777));
    }
    write(root, s);
}

} // namespace

// The documents only name the pictures and never open them, so the order of these calls is free.
// While the overlay is active writeScreen returns early, and only makePictures has any effect.
void makeResultScreens(const std::string& root) {
    makePictures(root);
    flash(root);
    stars(root);
    victoryBanner(root);
    defeatBanner(root);
    stageClear(root);
    stageFailed(root);
    rewardPopup(root);
    giftHeader(root);
    levelUpPopup(root);
    topBar(root);
}

} // namespace assetgen
