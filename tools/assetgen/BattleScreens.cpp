// The battle's own screens: the head-up display "hxzd.csb" (life and armour, score, skills, pause,
// the boss bar) and the pause menu "ztjm.csb", with the pictures only they use (UI/hxzd/).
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

const Rgb kCyan = {0.31, 0.85, 1.0};
const Rgb kGold = {1.0, 0.76, 0.23};
const Rgb kRed = {1.0, 0.23, 0.30};

// --- screen documents ------------------------------------------------------------------------
// Each root is named after its layout, so a screen's warning about a missing widget names it.

using namespace kit;

// --- pictures --------------------------------------------------------------------------------

void outlinedPanel(Canvas& c, double x, double y, double w, double h, double r, double alpha) {
    cairo_t* cr = c.cr();
    roundRect(cr, x, y, w, h, r);
    linearV(cr, y, y + h, hex(0x15305c), hex(0x07102a), alpha, alpha);
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    c.source(kCyan, 0.8);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// The status plate at the top left: wells for the life and armour bars, with their captions.
void statusPlate(const std::string& path) {
    Canvas c(266, 78);
    cairo_t* cr = c.cr();
    glowBehind(c, kCyan, 6, 0.35, [](cairo_t* g) { roundRect(g, 6, 6, 254, 66, 14); });
    outlinedPanel(c, 6, 6, 254, 66, 14, 0.82);
    // a slanted accent along the bottom edge
    cairo_move_to(cr, 24, 66); cairo_line_to(cr, 180, 66); cairo_line_to(cr, 172, 72); cairo_line_to(cr, 32, 72);
    cairo_close_path(cr);
    c.source(kCyan, 0.7);
    cairo_fill(cr);
    for (int row = 0; row < 2; ++row) {
        const double cy = row == 0 ? 26 : 52;
        roundRect(cr, 56, cy - 10, 194, 20, 10);
        c.source(hex(0x030814), 0.95);
        cairo_fill_preserve(cr);
        c.source(kCyan, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        TextStyle st;
        st.size = 15;
        st.bold = true;
        st.outlineWidth = 2.5;
        st.outline = kInk;
        st.fill = row == 0 ? hex(0xb8ffcb) : hex(0xc9ecff);
        st.fill2 = row == 0 ? hex(0x5cff8a) : hex(0x4fd8ff);
        drawTextCentered(c, row == 0 ? "生命" : "护甲", 33, cy, st);
    }
    c.savePng(path);
}

// The score plate at the top right, beside the pause button.
void scorePlate(const std::string& path) {
    Canvas c(150, 54);
    cairo_t* cr = c.cr();
    outlinedPanel(c, 4, 4, 142, 46, 12, 0.78);
    roundRect(cr, 10, 10, 40, 34, 8);
    c.source(hex(0x030814), 0.9);
    cairo_fill(cr);
    TextStyle st;
    st.size = 15;
    st.bold = true;
    st.outline = kInk;
    st.outlineWidth = 2.5;
    st.fill = hex(0xfff1b8);
    st.fill2 = kGold;
    drawTextCentered(c, "分数", 30, 27, st);
    c.savePng(path);
}

// The boss bar: a back plate (frame 0) and a frame with the warning emblem laid over the bar
// (frame 1).
void bossBack(const std::string& path) {
    Canvas c(380, 52);
    cairo_t* cr = c.cr();
    glowBehind(c, kRed, 7, 0.45, [](cairo_t* g) { roundRect(g, 8, 8, 364, 36, 16); });
    roundRect(cr, 8, 8, 364, 36, 16);
    linearV(cr, 8, 44, hex(0x2a0a14), hex(0x0c0308), 0.92, 0.92);
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // the bar's well
    roundRect(cr, 62, 13, 302, 26, 12);
    c.source(hex(0x040104), 0.95);
    cairo_fill(cr);
    c.savePng(path);
}

void bossFrame(const std::string& path) {
    Canvas c(380, 52);
    cairo_t* cr = c.cr();
    // rim of the well, drawn above the bar so its cut end sits inside a frame
    roundRect(cr, 62, 13, 302, 26, 12);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    c.source(hex(0xff8a9a), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    roundRect(cr, 8, 8, 364, 36, 16);
    c.source(kRed, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // the emblem disc at the left end: a horned skull mask
    glowBehind(c, kRed, 6, 0.7, [](cairo_t* g) { cairo_arc(g, 30, 26, 20, 0, 2 * M_PI); });
    cairo_arc(cr, 30, 26, 20, 0, 2 * M_PI);
    radial(cr, 26, 20, 26, hex(0xff5a66), hex(0x5a0a16));
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 19, 19); cairo_line_to(cr, 14, 8); cairo_line_to(cr, 24, 15);
    cairo_move_to(cr, 41, 19); cairo_line_to(cr, 46, 8); cairo_line_to(cr, 36, 15);
    c.source(hex(0xffe0e4));
    cairo_fill(cr);
    cairo_arc(cr, 30, 25, 10, 0, 2 * M_PI);
    c.source(hex(0xffe8ea));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_arc(cr, 30 + side * 4.2, 24, 2.8, 0, 2 * M_PI);
        c.source(kInk);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 26, 31, 8, 5);
    c.source(kInk);
    cairo_fill(cr);
    c.savePng(path);
}

// The round badge that carries a skill's remaining count.
void countBadge(const std::string& path) {
    Canvas c(40, 40);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 20, 20, 16, 0, 2 * M_PI);
    radial(cr, 16, 14, 20, hex(0xffd76a), hex(0xb8660e));
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.savePng(path);
}

// A button with its caption in the picture (the pause menu's three choices).
void captionButton(const std::string& path, Rgb col, const std::string& caption) {
    const int w = 232, h = 76;
    Canvas c(w, h);
    glowBehind(c, col, 6, 0.6, [&](cairo_t* g) { roundRect(g, 8, 8, w - 16, h - 16, (h - 16) / 2.5); });
    plate(c.cr(), 8, 8, w - 16, h - 16, (h - 16) / 2.5, col);
    TextStyle st;
    st.size = 28;
    st.bold = true;
    st.outline = kInk;
    st.outlineWidth = 3.5;
    st.fill = kWhite;
    st.fill2 = hex(0xdcefff);
    drawTextCentered(c, caption, w / 2.0, h / 2.0, st);
    c.savePng(path);
}

// The pause menu's title ribbon.
void pauseTitle(const std::string& path) {
    Canvas c(300, 80);
    cairo_t* cr = c.cr();
    glowBehind(c, kCyan, 8, 0.5, [](cairo_t* g) {
        cairo_move_to(g, 30, 12); cairo_line_to(g, 270, 12); cairo_line_to(g, 290, 40); cairo_line_to(g, 270, 68);
        cairo_line_to(g, 30, 68); cairo_line_to(g, 10, 40); cairo_close_path(g);
    });
    cairo_move_to(cr, 30, 12); cairo_line_to(cr, 270, 12); cairo_line_to(cr, 290, 40); cairo_line_to(cr, 270, 68);
    cairo_line_to(cr, 30, 68); cairo_line_to(cr, 10, 40); cairo_close_path(cr);
    fillOutlined(cr, hex(0x2f7fe0), hex(0x102e66), 12, 68, kInk, 3);
    TextStyle st;
    st.size = 34;
    st.bold = true;
    st.outline = kInk;
    st.outlineWidth = 4;
    st.fill = kWhite;
    st.fill2 = hex(0xbfe9ff);
    st.glow = 6;
    st.glowColor = kCyan;
    drawTextCentered(c, "游戏暂停", 150, 40, st);
    c.savePng(path);
}

// A full-screen dimmer behind the pause menu.
void dimmer(const std::string& path) {
    Canvas c(48, 80);
    c.source(hex(0x02040c), 0.62);
    cairo_paint(c.cr());
    c.savePng(path);
}

// A pause-menu hint line under the buttons.
void hint(const std::string& path, const std::string& text) {
    Canvas c(360, 36);
    TextStyle st;
    st.size = 18;
    st.outline = kInk;
    st.outlineWidth = 2.5;
    st.fill = hex(0xc9ecff);
    st.fill2 = hex(0x8fc8ea);
    drawTextCentered(c, text, 180, 18, st);
    c.savePng(path);
}

// --- layouts ---------------------------------------------------------------------------------

void hxzd(const std::string& root) {
    const std::string p = "UI/hxzd/";
    Screen s("hxzd.csb", "hxzd");
    // top left: life and armour
    s.root.add(sprite("hxzd_zhuangT", p + "status.png", 136, 757));
    for (int row = 0; row < 2; ++row) {
        const double y = row == 0 ? 770 : 744;
        s.root.add(sprite("hxzd_xtd_" + std::to_string(row), "UI/kit/bar_back.png", 156, y)
                        .with("scale", pair(0.625, 0.66)));
        s.root.add(bar(row == 0 ? "kj_wanJXT" : "kj_wanJNLT", row == 0 ? "UI/kit/bar_life.png" : "UI/kit/bar_armour.png",
                        156, y)
                        .with("scale", pair(0.625, 0.66)));
    }
    // top right: score and pause
    s.root.add(sprite("hxzd_fenSD", p + "score.png", 346, 763));
    s.root.add(label("zt_fenS", "font/shuzi_3.fnt", "0", 370, 762).with("scale", "0.8"));
    s.root.add(button("hxzd_zt", "UI/kit/button_pause.png", 449, 763).with("scale", "0.86"));
    // the boss bar, under the status line (hidden until a boss enters)
    const double bossBarY = kBattleHudBottom + 26; // the back plate is 52 high
    s.root.add(sprite("hxzd_bxtk_0", p + "boss_back.png", 240, bossBarY).with("visible", "false"));
    s.root.add(bar("kj_bossXT", "UI/kit/bar_boss.png", 273, bossBarY)
                    .with("scale", pair(0.987, 0.86))
                    .with("visible", "false"));
    s.root.add(sprite("hxzd_bxtk_1", p + "boss_frame.png", 240, bossBarY).with("visible", "false"));
    s.root.add(label("zt_lv", "font/shuzi_4.fnt", "LV.1", 120, 656).with("scale", "0.62").with("visible", "false"));
    s.root.add(
        label("zt_bossM", "font/shuzi_3.fnt", "Boss", 392, 656).with("scale", "0.7").with("visible", "false"));
    // bottom corners: the instant kill on the left, the shield on the right, each with its count
    s.root.add(button("an_jiN_0", "UI/kit/skill_strike.png", 58, 62));
    s.root.add(sprite("hxzd_jiNS_0", p + "badge.png", 88, 92));
    s.root.add(label("zt_jiN_0", "font/shuzitongyong.fnt", "0", 88, 92).with("scale", "0.8"));
    s.root.add(button("an_jiN_1", "UI/kit/skill_shield.png", 422, 62));
    s.root.add(sprite("hxzd_jiNS_1", p + "badge.png", 452, 92));
    s.root.add(label("zt_jiN_1", "font/shuzitongyong.fnt", "0", 452, 92).with("scale", "0.8"));
    writeScreen(root, s);
}

void ztjm(const std::string& root) {
    const std::string p = "UI/hxzd/";
    Screen s("ztjm.csb", "ztjm");
    s.root.add(sprite("ztjm_bg", p + "dim.png", 240, 400).with("scale", pair(10, 10)));
    s.root.add(sprite("ztjm_kuang", "UI/kit/panel_popup.png", 240, 420).with("scale", pair(0.9, 0.82)));
    s.root.add(sprite("ztjm_biaoT", p + "pause_title.png", 240, 650));
    s.root.add(button("ztjm_jiXYX", p + "btn_continue.png", 240, 540));
    s.root.add(button("an_chongW", p + "btn_again.png", 240, 430));
    s.root.add(button("back_all", p + "btn_map.png", 240, 320));
    s.root.add(sprite("ztjm_tiS", p + "pause_hint.png", 240, 232));
    writeScreen(root, s);
}

} // namespace

void makeBattleScreens(const std::string& root) {
    const std::string p = root + "/UI/hxzd/";
    statusPlate(p + "status.png");
    scorePlate(p + "score.png");
    bossBack(p + "boss_back.png");
    bossFrame(p + "boss_frame.png");
    countBadge(p + "badge.png");
    dimmer(p + "dim.png");
    pauseTitle(p + "pause_title.png");
    captionButton(p + "btn_continue.png", hex(0x2fbf5a), "继续游戏");
    captionButton(p + "btn_again.png", hex(0xe08a1a), "重新开始");
    captionButton(p + "btn_map.png", hex(0x2f7fe0), "返回地图");
    hint(p + "pause_hint.png", "战斗已暂停，敌人不会攻击");
    hxzd(root);
    ztjm(root);
}

} // namespace assetgen
