// The shell's screens: the login intro "dljm.csb", the comic "sigemanhua.csb", the loading screen
// "loading.csb", the main menu "zjm.csb" and the settings popup "szjm.csb", with the pictures only
// they use (UI/shell/). Captions are drawn into their pictures; numbers are bitmap-font labels the
// game fills. The comic and the intro are built from the game's own craft, enemies and skies.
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

const std::string kDir = "UI/shell/";
const Rgb kCyan = hex(0x4fd8ff);
const Rgb kGold = hex(0xffc23a);
const Rgb kRed = hex(0xe0443a);
const Rgb kGreen = hex(0x3fcf6a);

// --- screen documents ------------------------------------------------------------------------
// Each root is named after its layout, so a screen's warning about a missing widget names it.

using namespace kit;

std::string p(double a, double b) { return pair(a, b); }

// --- pictures --------------------------------------------------------------------------------

// A glossy pill button with its caption.
void pillButton(const std::string& path, const char* text, Rgb col, int w = 168, int h = 60) {
    Canvas c(w, h);
    glowBehind(c, col, 5, 0.6, [&](cairo_t* g) { roundRect(g, 6, 6, w - 12, h - 12, (h - 12) / 2.0); });
    plate(c.cr(), 6, 6, w - 12, h - 12, (h - 12) / 2.0, col);
    TextStyle st = titleStyle(26, kWhite, hex(0xf2f6ff), darker(col, 0.7));
    st.maxWidth = w - 12 - (h - 12) * 0.6;   // inside the rounded ends
    drawTextCentered(c, text, w / 2.0, h / 2.0, st);
    c.savePng(path);
}

// A framed plate for a line of text (hints, comic captions).
void textPlate(const std::string& path, const char* text, int w, int h, double size, Rgb edge) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    glowBehind(c, edge, 6, 0.5, [&](cairo_t* g) { roundRect(g, 6, 6, w - 12, h - 12, 12); });
    roundRect(cr, 6, 6, w - 12, h - 12, 12);
    linearV(cr, 6, h - 6, hex(0x15305c), hex(0x07102a), 0.94, 0.94);
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    c.source(edge, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    TextStyle st = titleStyle(size, kWhite, hex(0xdfeeff), hex(0x0b1630));
    st.maxWidth = w - 36;   // inside the plate's rounded ends
    drawTextCentered(c, text, w / 2.0, h / 2.0, st);
    c.savePng(path);
}

// The title: the game's name in large gradient letters over a glow, its Latin name beneath.
void logo(const std::string& path) {
    const int w = 440, h = 200;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // an oval glow that fades out well inside the picture
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, 90);
    cairo_scale(cr, 1, 0.42);
    radial(cr, 0, 0, 210, kCyan, kCyan, 0.35, 0);
    cairo_arc(cr, 0, 0, 210, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    // a swept wing under the letters
    cairo_move_to(cr, 20, 130); cairo_line_to(cr, 220, 104); cairo_line_to(cr, 420, 130); cairo_line_to(cr, 220, 118);
    cairo_close_path(cr);
    c.source(kGold, 0.85);
    cairo_fill(cr);
    TextStyle big = titleStyle(78, hex(0xfff3c4), kGold, hex(0x2a1406));
    big.glow = 10;
    big.glowColor = kGold;
    drawTextCentered(c, "星云守卫", w / 2.0, 70, big);
    TextStyle small = titleStyle(30, kWhite, hex(0xbfe9ff), hex(0x06213a));
    drawTextCentered(c, "NEBULA GUARD", w / 2.0, 160, small);
    c.savePng(path);
}

// A soft ring of light (behind the craft in the intro and the loading screen).
void ring(const std::string& path, Rgb col) {
    const int s = 360;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    radial(cr, s / 2.0, s / 2.0, s / 2.0, col, col, 0.28, 0);
    cairo_paint(cr);
    for (int i = 0; i < 36; ++i) {
        const double a = i * M_PI / 18;
        const double r0 = i % 3 ? 150 : 138, r1 = 168;
        cairo_move_to(cr, s / 2.0 + r0 * std::cos(a), s / 2.0 + r0 * std::sin(a));
        cairo_line_to(cr, s / 2.0 + r1 * std::cos(a), s / 2.0 + r1 * std::sin(a));
    }
    c.source(col, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, 128, 0, 2 * M_PI);
    c.source(col, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    c.savePng(path);
}

// A comic panel's frame: a bold ink border with a coloured inner edge; the inside stays clear.
void panelFrame(const std::string& path, Rgb edge) {
    const int w = 452, h = 182;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 6, 6, w - 12, h - 12);
    c.source(kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 10, 10, w - 20, h - 20);
    c.source(edge, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    c.savePng(path);
}

// Speed lines bursting from the middle (the alarm panel).
void burst(const std::string& path, Rgb col) {
    const int w = 440, h = 170;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 48; ++i) {
        const double a = i * M_PI / 24 + (i % 2) * 0.03;
        cairo_move_to(cr, w / 2.0 + 60 * std::cos(a), h / 2.0 + 40 * std::sin(a));
        cairo_line_to(cr, w / 2.0 + 400 * std::cos(a), h / 2.0 + 400 * std::sin(a));
    }
    c.source(col, 0.35);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    c.savePng(path);
}

// A two-state switch: green with the knob right ("开") or grey with the knob left ("关").
void switchPicture(const std::string& path, bool on) {
    const int w = 132, h = 56;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb col = on ? kGreen : hex(0x5a6478);
    if (on) glowBehind(c, col, 5, 0.6, [&](cairo_t* g) { roundRect(g, 6, 6, w - 12, h - 12, (h - 12) / 2.0); });
    plate(cr, 6, 6, w - 12, h - 12, (h - 12) / 2.0, col);
    const double kx = on ? w - 6 - (h - 12) / 2.0 : 6 + (h - 12) / 2.0;
    cairo_arc(cr, kx, h / 2.0, (h - 20) / 2.0, 0, 2 * M_PI);
    radial(cr, kx - 4, h / 2.0 - 5, 24, kWhite, hex(0xc8d0dc));
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    drawTextCentered(c, on ? "开" : "关", on ? 44 : w - 44, h / 2.0, titleStyle(22, kWhite, hex(0xeef4ff), darker(col, 0.7)));
    c.savePng(path);
}

// A setting with two named choices: the choice in force on a plate the size of a switch, with
// arrows that say a tap changes it.
void choicePicture(const std::string& path, const char* text) {
    const int w = 168, h = 56;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb col = hex(0x2f7fd0);
    glowBehind(c, col, 5, 0.5, [&](cairo_t* g) { roundRect(g, 6, 6, w - 12, h - 12, (h - 12) / 2.0); });
    plate(cr, 6, 6, w - 12, h - 12, (h - 12) / 2.0, col);
    for (int side : {-1, 1}) {
        const double x = side < 0 ? 22 : w - 22;
        cairo_move_to(cr, x + side * 5, h / 2.0);
        cairo_line_to(cr, x - side * 3, h / 2.0 - 7);
        cairo_line_to(cr, x - side * 3, h / 2.0 + 7);
        cairo_close_path(cr);
        c.source(hex(0xdcefff), 0.9);
        cairo_fill(cr);
    }
    TextStyle st = titleStyle(22, kWhite, hex(0xeef4ff), darker(col, 0.7));
    st.maxWidth = w - 64;   // between the arrows
    drawTextCentered(c, text, w / 2.0, h / 2.0, st);
    c.savePng(path);
}

// A stamp that marks the deployed fighter.
void stamp(const std::string& path, const char* text) {
    const int w = 168, h = 60;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, 8, 8, w - 16, h - 16, 10);
    c.source(hex(0x0b1630), 0.8);
    cairo_fill_preserve(cr);
    c.source(kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawTextCentered(c, text, w / 2.0, h / 2.0, titleStyle(26, hex(0xfff3c4), kGold, hex(0x2a1406)));
    c.savePng(path);
}

void makePictures(const std::string& root) {
    const std::string ui = root + "/" + kDir;
    logo(ui + "dljm_logo.png");
    ring(ui + "ring_cyan.png", kCyan);
    caption(ui + "dljm_tip.png", "正在连接星云指挥部……", 22);
    caption(ui + "dljm_version.png", "v1.0", 14, hex(0x9fb6d6), hex(0x9fb6d6));

    panelFrame(ui + "manhua_frame_cyan.png", kCyan);
    panelFrame(ui + "manhua_frame_red.png", kRed);
    panelFrame(ui + "manhua_frame_gold.png", kGold);
    burst(ui + "manhua_burst.png", kRed);
    textPlate(ui + "manhua_text_1.png", "星历3127年，星云殖民地一片宁静……", 380, 46, 19, kCyan);
    textPlate(ui + "manhua_text_2.png", "警报！未知机甲舰队突破了外层防线！", 380, 46, 19, kRed);
    textPlate(ui + "manhua_text_3.png", "王牌机师，紧急出击！", 300, 46, 19, kCyan);
    textPlate(ui + "manhua_text_4.png", "守护星云，就靠你了！", 300, 46, 19, kGold);
    caption(ui + "manhua_alarm.png", "警报！", 44, hex(0xffe0d8), kRed, hex(0x2a0606));

    caption(ui + "loading_title.png", "战机整备中", 34, hex(0xfff3c4), kGold, hex(0x2a1406), 300);

    iconButton(ui + "zjm_qd.png", Emblem::Gift, "签到", kGold);
    pillButton(ui + "kj_shangZ.png", "出  战", hex(0x2f9f5a));
    pillButton(ui + "kj_jieS.png", "解  锁", hex(0xd8752f));
    stamp(ui + "kj_yiSZ.png", "已出战");
    const char* names[5] = {"疾风号", "雷霆号", "烈焰号", "苍穹号", "星耀号"};
    for (int i = 0; i < 5; ++i)
        caption(ui + "kj_role_" + std::to_string(i) + ".png", names[i], 28, kWhite, hex(0xbfe9ff), hex(0x06213a));
    caption(ui + "kj_power.png", "战力", 20, hex(0xfff3c4), kGold, hex(0x2a1406));
    caption(ui + "kj_level.png", "等级", 20, hex(0xfff3c4), kGold, hex(0x2a1406));
    textPlate(ui + "kj_leiJ.png", "累计签到30天即可解锁", 360, 64, 24, kGold);
    textPlate(ui + "kj_gaoJ.png", "高级寻宝10次即可解锁", 360, 64, 24, kGold);

    caption(ui + "szjm_title.png", "设  置", 32, hex(0xfff3c4), kGold, hex(0x2a1406), 160);   // on its ribbon
    caption(ui + "szjm_music.png", "背景音乐", 26);
    caption(ui + "szjm_effect.png", "游戏音效", 26);
    switchPicture(ui + "switch_on.png", true);
    switchPicture(ui + "switch_off.png", false);
    caption(ui + "szjm_control.png", "操控方式", 26);
    choicePicture(ui + "szjm_ctrl_craft.png", "按住战机");
    choicePicture(ui + "szjm_ctrl_drag.png", "任意拖动");
    caption(ui + "szjm_language.png", "语言", 26, kWhite, hex(0xc8e6ff), hex(0x0b1630), 120);   // as wide as the rows above
    // Each language's button names it in its own words, in either language.
    choicePicture(ui + "szjm_lang_zh.png", "中文");
    choicePicture(ui + "szjm_lang_en.png", "English");
}

// --- layouts ---------------------------------------------------------------------------------

// The intro: the sky, the craft rising into a ring of light, the title landing; then an idle loop
// (70-160) in which the title breathes and the craft hovers.
void loginScreen(const std::string& root) {
    Screen s("dljm.csb", "dljm");
    s.root.add(sprite("dljm_bg", "bg/hxzd_bg3.jpg", 240, 400));
    s.root.add(veil("dljm_veil", 70));
    s.root.add(sprite("dljm_ring", kDir + "ring_cyan.png", 240, 330).with("blend", "\"additive\""));
    s.root.add(nested("dljm_craft", "role_1.csb", 240, 330).with("scale", "1.5"));
    s.root.add(sprite("dljm_logo", kDir + "dljm_logo.png", 240, 610));
    s.root.add(sprite("dljm_tip", kDir + "dljm_tip.png", 240, 110));
    s.root.add(sprite("dljm_version", kDir + "dljm_version.png", 450, 16));
    s.duration = 160;
    s.track("dljm_craft", "position", {{0, p(240, -160)}, {50, p(240, 345)}, {70, p(240, 330)}, {115, p(240, 346)}, {160, p(240, 330)}});
    s.track("dljm_ring", "opacity", {{0, "0"}, {40, "0"}, {60, "255"}, {115, "150"}, {160, "255"}});
    s.track("dljm_ring", "rotation", {{70, "0"}, {160, "40"}});
    s.track("dljm_ring", "scale", {{40, "0.4"}, {60, "1"}});
    s.track("dljm_logo", "opacity", {{0, "0"}, {20, "0"}, {42, "255"}});
    s.track("dljm_logo", "scale", {{20, "2.2"}, {42, "0.94"}, {50, "1"}, {115, "1.04"}, {160, "1"}});
    s.track("dljm_tip", "opacity", {{0, "0"}, {55, "0"}, {70, "255"}, {115, "90"}, {160, "255"}});
    writeScreen(root, s);
}

// Four panels, one after another: peace, the alarm, the pilot scrambles, the fighter faces the boss.
void comicScreen(const std::string& root) {
    Screen s("sigemanhua.csb", "sigemanhua");
    s.root.add(node("panel", "manhua_bg", 0, 0).with("size", p(480, 800)).with("backgroundColor", "[6, 10, 24]"));
    const double bottoms[4] = {600, 410, 220, 30};
    const char* frames[4] = {"manhua_frame_cyan.png", "manhua_frame_red.png", "manhua_frame_cyan.png",
                             "manhua_frame_gold.png"};
    const char* skies[4] = {"bg/hxzd_bg1.jpg", "bg/hxzd_bg4.jpg", "bg/hxzd_bg2.jpg", "bg/hxzd_bg6.jpg"};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        Widget panel = node("panel", "manhua_" + n, 20, bottoms[i]).with("size", p(440, 170)).with("clip", "true");
        panel.add(sprite("manhua_sky_" + n, skies[i], 220, 85 + 120.0 * (i % 2 ? 1 : -1)));
        switch (i) {
        case 0:
            panel.add(nested("manhua_patrol", "role_2.csb", 110, 80).with("scale", "0.6").with("rotation", "35"));
            break;
        case 1:
            panel.add(sprite("manhua_burst", kDir + "manhua_burst.png", 220, 85));
            for (int k = 0; k < 5; ++k)
                panel.add(nested("manhua_foe_" + std::to_string(k), "enemy_" + std::to_string(1 + k % 5) + ".csb",
                                 60 + k * 80, 110 - (k % 2) * 40).with("scale", "0.7"));
            // Inside the clipped panel even at the top of its pop (1.2 ×).
            panel.add(sprite("manhua_alarm", kDir + "manhua_alarm.png", 345, 138));
            break;
        case 2:
            panel.add(sprite("manhua_pilot", "UI/zjm_jj1.png", 110, 80).with("scale", "0.55"));
            panel.add(nested("manhua_launch", "role_1.csb", 330, 70).with("scale", "0.9"));
            break;
        default:
            panel.add(nested("manhua_boss", "smallboos_1.csb", 330, 110).with("scale", "0.55"));
            panel.add(nested("manhua_hero", "role_1.csb", 110, 60).with("scale", "0.8"));
            break;
        }
        panel.add(sprite("manhua_frame_" + n, kDir + frames[i], 220, 85));
        s.root.add(panel);
        s.root.add(sprite("manhua_text_" + n, kDir + "manhua_text_" + n + ".png", i % 2 ? 290 : 190, bottoms[i] + 12));
    }
    s.duration = 125;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        const int at = i * 30;
        const double from = i % 2 ? 60 : -20;
        s.track("manhua_" + n, "opacity", {{0, "0"}, {at, "0"}, {at + 12, "255"}});
        s.track("manhua_" + n, "position", {{at, p(from, bottoms[i])}, {at + 12, p(20, bottoms[i])}});
        s.track("manhua_text_" + n, "opacity", {{0, "0"}, {at + 10, "0"}, {at + 20, "255"}});
    }
    s.track("manhua_patrol", "position", {{0, p(60, 40)}, {30, p(140, 100)}, {125, p(170, 120)}});
    s.track("manhua_alarm", "scale", {{30, "2"}, {40, "1"}, {48, "1.2"}, {56, "1"}});
    s.track("manhua_burst", "opacity", {{30, "0"}, {38, "255"}, {60, "120"}});
    for (int k = 0; k < 5; ++k)
        s.track("manhua_foe_" + std::to_string(k), "position",
                {{30, p(60 + k * 80, 200)}, {50, p(60 + k * 80, 110 - (k % 2) * 40)}});
    s.track("manhua_launch", "position", {{60, p(330, -60)}, {80, p(330, 70)}, {125, p(330, 90)}});
    s.track("manhua_hero", "position", {{90, p(40, -40)}, {110, p(110, 60)}});
    s.track("manhua_boss", "position", {{90, p(330, 260)}, {112, p(330, 110)}});
    writeScreen(root, s);
}

// The loading screen: the game puts a random fighter at (240, 470) and a random tip at (240, 150)
// over it; the bar and its per cent label sit between them.
void loadingScreen(const std::string& root) {
    Screen s("loading.csb", "loading");
    s.root.add(sprite("loading_bg", "bg/hxzd_bg5.jpg", 240, 400));
    s.root.add(veil("loading_veil", 110));
    s.root.add(sprite("loading_ring", kDir + "ring_cyan.png", 240, 470).with("blend", "\"additive\""));
    s.root.add(sprite("loading_title", kDir + "loading_title.png", 240, 690));
    s.root.add(sprite("loading_back", "UI/kit/bar_back.png", 240, 265));
    s.root.add(node("loading-bar", "Loading_tt", 240, 265).with("picture", quoted("UI/kit/bar_exp.png")).with("percent", "0"));
    s.root.add(label("zt_loading", "font/shuzitongyong.fnt", "0%", 240, 300));
    writeScreen(root, s);
}

// The main menu. The game takes "zjm_bg" out to lie under the carousel (which spans y 250-750 and
// stands each craft on its floor), so the rest is placed around the crafts.
void mainMenu(const std::string& root) {
    Screen s("zjm.csb", "zjm");
    s.root.add(sprite("zjm_bg", "UI/zjm_bg.png", 240, 400));
    s.root.add(sprite("zjm_dandb", "UI/zjm_dandb.png", 240, 60));
    // the fighter's name, power and level above the carousel's craft
    s.root.add(sprite("zjm_wzz", "UI/zjm_wzz.png", 240, 612));
    for (int i = 0; i < 5; ++i)
        s.root.add(sprite("kj_role_" + std::to_string(i), kDir + "kj_role_" + std::to_string(i) + ".png", 240, 668));
    s.root.add(sprite("kj_power", kDir + "kj_power.png", 140, 612));
    s.root.add(label("zt_zhanDL", "font/shuzi_3.fnt", "0", 222, 612));
    s.root.add(sprite("kj_level", kDir + "kj_level.png", 300, 612));
    s.root.add(label("zt_dengJ", "font/shuzi_3.fnt", "001", 352, 612));
    // side columns
    const double top = 680, gap = 102;
    s.root.add(button("zjm_qd", kDir + "zjm_qd.png", 52, top).with("scale", "0.85"));
    s.root.add(button("zjm_xyjl", "UI/zjm_xy.png", 52, top - gap).with("scale", "0.85"));
    s.root.add(button("zjm_xb", "UI/zjm_xb.png", 52, top - 2 * gap).with("scale", "0.85"));
    s.root.add(button("zjm_sd", "UI/zjm_sl.png", 428, top).with("scale", "0.85"));
    s.root.add(button("zjm_xyc", "UI/zjm_xyc.png", 428, top - gap).with("scale", "0.85"));
    s.root.add(button("zjm_cj", "UI/zjm_rw.png", 428, top - 2 * gap).with("scale", "0.85"));
    // carousel arrows beside the craft
    s.root.add(button("zjm_qh", "UI/zjm_qh.png", 44, 360).with("flipX", "true"));
    s.root.add(button("zjm_qh_0", "UI/zjm_qh.png", 436, 360));
    // deploy or unlock the shown fighter, between the plate and the craft
    s.root.add(button("kj_shangZ", kDir + "kj_shangZ.png", 240, 538));
    s.root.add(button("kj_jieS", kDir + "kj_jieS.png", 240, 538).with("visible", "false"));
    s.root.add(sprite("kj_yiSZ", kDir + "kj_yiSZ.png", 240, 538).with("visible", "false"));
    // modes, above the first tutorial tip's box (which reaches up to y 200). The tip's hand stands at
    // the stage button's position: that button is anchored below its picture, so the hand points up
    // at it from under its subtitle instead of covering its name.
    const double modeY = 240;
    s.root.add(button("zjm_wj", "UI/zjm_wj.png", 84, modeY).with("scale", "0.66"));
    s.root.add(button("zjm_cg", "UI/zjm_cg.png", 240, modeY - 92 * 0.66 * (0.5 + 0.45))
                   .with("anchor", pair(0.5, -0.45))
                   .with("scale", "0.66"));
    s.root.add(button("zjm_lbc", "UI/zjm_lbc.png", 396, modeY).with("scale", "0.66"));
    // the dock
    const char* dock[5][2] = {{"zjm_zbsj", "UI/zjm_zb.png"},
                              {"zjm_star", "UI/zjm_star.png"},
                              {"zjm_gem", "UI/zjm_gem.png"},
                              {"zjm_xz", "UI/zjm_xz.png"},
                              {"zjm_setup", "UI/zjm_setup.png"}};
    for (int i = 0; i < 5; ++i)
        s.root.add(button(dock[i][0], dock[i][1], 56 + i * 92, 58).with("scale", "0.8"));
    // how the locked fighters are won, over a veil
    s.root.add(veil("kj_zheZ", 150).with("visible", "false"));
    s.root.add(sprite("kj_leiJ", kDir + "kj_leiJ.png", 240, 430).with("visible", "false").with("opacity", "0"));
    s.root.add(sprite("kj_gaoJ", kDir + "kj_gaoJ.png", 240, 430).with("visible", "false").with("opacity", "0"));
    // the menu's own loop: the info plate and the stage button glint
    s.duration = 120;
    s.track("zjm_wzz", "opacity", {{0, "235"}, {60, "255"}, {120, "235"}});
    s.track("zjm_cg", "scale", {{0, "0.66"}, {60, "0.7"}, {120, "0.66"}});
    writeScreen(root, s);
}

// The settings popup: one row per setting, a caption on the left and, on the right, the two
// buttons that switch it, at one place. A new setting is one more entry in `rows`; the panel is
// sized for four rows and the rows are spread evenly down it.
void settingsPopup(const std::string& root) {
    Screen s("szjm.csb", "szjm");
    const double panelTop = 640, panelBottom = 160, rowsCentre = 392, rowStep = 95;
    s.root.add(veil("szjm_veil", 150));
    s.root.add(sprite("szjm_panel", "UI/kit/panel_plain.png", 240, (panelTop + panelBottom) / 2)
                   .with("scale", pair(1.0, (panelTop - panelBottom) / 360.0)));
    s.root.add(sprite("szjm_ribbon", "UI/kit/ribbon_title.png", 240, panelTop - 8));
    s.root.add(sprite("szjm_title", kDir + "szjm_title.png", 240, panelTop - 4));
    s.root.add(button("close_all", "UI/kit/button_close.png", 436, panelTop - 14));
    const struct {
        const char* caption;
        const char* on;       // shown while the setting is off
        const char* off;      // shown while it is on
        const char* onPicture;
        const char* offPicture;
    } rows[] = {
        {"szjm_music.png", "szjm_dkyy", "szjm_gbyy", "switch_off.png", "switch_on.png"},
        {"szjm_effect.png", "szjm_dkyx", "szjm_gbyx", "switch_off.png", "switch_on.png"},
        // steering: off holds the craft, on is the relative drag
        {"szjm_control.png", "szjm_xdtd", "szjm_azjs", "szjm_ctrl_craft.png", "szjm_ctrl_drag.png"},
        // the language: off is Chinese, on English
        {"szjm_language.png", "szjm_zhongw", "szjm_english", "szjm_lang_zh.png", "szjm_lang_en.png"},
    };
    const int count = int(sizeof rows / sizeof rows[0]);
    for (int i = 0; i < count; ++i) {
        const auto& r = rows[i];
        const double y = rowsCentre + ((count - 1) / 2.0 - i) * rowStep;
        const std::string base = std::string(r.caption).substr(0, std::string(r.caption).find('.'));
        s.root.add(sprite(base, kDir + r.caption, 160, y));
        // The button that switches it on shows while it is off, and the other way round.
        s.root.add(button(r.on, kDir + r.onPicture, 340, y));
        s.root.add(button(r.off, kDir + r.offPicture, 340, y));
    }
    writeScreen(root, s);
}

} // namespace

void makeShellScreens(const std::string& root) {
    makePictures(root);
    loginScreen(root);
    comicScreen(root);
    loadingScreen(root);
    mainMenu(root);
    settingsPopup(root);
}

} // namespace assetgen
