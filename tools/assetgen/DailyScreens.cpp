// The daily and reward popups: sign-in (two tabs), tasks and their rows, treasure hunt, nebula
// rewards and a chest's contents, wishing, the diamond shop, the bronze card and the hint ring
// around a button that can be used, with the pictures only they use (UI/daily/). Captions are
// drawn into their pictures; numbers are bitmap-font labels the game fills.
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

// Ends in a slash so that file names can be appended directly. Documents use it as it stands,
// while makePictures puts the root folder in front of it.
const std::string kDir = "UI/daily/";
const std::string kNumberFont = "font/shuzitongyong.fnt";
const std::string kGoldFont = "font/shuzi_4.fnt";
const std::string kButtonFont = "font/shuzi_3.fnt";
// These are computed at program start by hex, which depends on no global of its own, so the
// start-up order of the source files does not matter.
const Rgb kGold = hex(0xffc23a);
const Rgb kCyan = hex(0x4fd8ff);
const Rgb kViolet = hex(0xc07bff);
const Rgb kGreen = hex(0x5cff8a);
const Rgb kNavyTop = hex(0x13284e);
const Rgb kNavyBottom = hex(0x081228);

// ---- layout documents ------------------------------------------------------------------------

using namespace kit;

// Daily documents always carry a timeline block, empty or not.
void write(const std::string& root, Screen& s) {
    // Set in this one place so that documents without any track, such as the task list, get the
    // block too. It has to happen before writeScreen, and it changes the caller's Screen.
    s.emptyTimeline = true;
    writeScreen(root, s);
}

// The frame every popup shares: a veil, the panel (stretched to `height`), the title ribbon
// with its caption and the close button at the panel's top right.
void popupFrame(Screen& s, const std::string& id, const std::string& title, double centreY, double height) {
    // y grows upwards, so the top edge is the centre plus half the height. The sign-in popup with
    // centre 405 and height 730 has its top at 770, the ribbon at 762, the caption at 766 and the
    // close button at 756.
    const double top = centreY + height / 2;
    s.root.add(veil(id + "_veil", 160));
    // Only the panel is stretched, and only vertically: a height of 600 is scale 1, and 730 gives
    // about 1.217. The ribbon and the button keep their size and just move with the top edge.
    s.root.add(sprite(id + "_panel", "UI/kit/panel_popup.png", 240, centreY).with("scale", pair(1, height / 600, 3)));
    s.root.add(sprite(id + "_ribbon", "UI/kit/ribbon_title.png", 240, top - 8));
    s.root.add(sprite(id + "_title", kDir + title, 240, top - 4));
    s.root.add(button("close_all", "UI/kit/button_close.png", 432, top - 14));
}

// Returns the widget so that a caller can chain further properties, as the bronze card popup does
// with its anchor.
Widget amount(const std::string& name, const std::string& text, double x, double y, double scale = 0.8) {
    return label(name, kNumberFont, text, x, y).with("scale", num(scale));
}

// ---- pictures --------------------------------------------------------------------------------

// A popup's title on its ribbon; in English as wide as the ribbon's middle.
void goldCaption(const std::string& path, const char* text, double size) {
    caption(path, text, size, hex(0xfff3c4), kGold, hex(0x2a1406), 160);
}

// A navy tile with a bright rim: the well a day, a good or a chest stands in.
void tile(const std::string& path, int w, int h, Rgb rim, double glow = 0.35) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    glowBehind(c, rim, 4, glow, [&](cairo_t* g) { roundRect(g, 5, 5, w - 10, h - 10, 14); });
    roundRect(cr, 5, 5, w - 10, h - 10, 14);
    linearV(cr, 5, h - 5, lighter(kNavyTop, 0.12), kNavyBottom, 0.95, 0.95);
    cairo_fill_preserve(cr);
    // The same path is stroked twice, the dark line first. At 3 pixels it is wider than the 1.6
    // pixel rim laid over it, so 0.7 pixels of dark edge stay visible on either side of the rim.
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    c.source(rim, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A faint gloss strip along the top, 16 pixels high, that fades from 0.16 to nothing at its
    // lower edge.
    roundRect(cr, 10, 9, w - 20, 16, 8);
    linearV(cr, 9, 25, kWhite, kWhite, 0.16, 0.0);
    cairo_fill(cr);
    c.savePng(path);
}

// A soft glowing ring the size of a button, for hints and selections.
void ring(const std::string& path, int w, int h, Rgb col) {
    Canvas c(w, h);
    glowBehind(c, col, 8, 0.9, [&](cairo_t* g) {
        roundRect(g, 12, 12, w - 24, h - 24, (h - 24) / 2.5);
        cairo_set_line_width(g, 5);
        cairo_stroke(g);
    });
    cairo_t* cr = c.cr();
    // At a height of 100 the inner height is 76 and the corner radius 30.4, so the left and right
    // sides keep 15.2 straight pixels between their corners.
    roundRect(cr, 12, 12, w - 24, h - 24, (h - 24) / 2.5);
    c.source(lighter(col, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    c.savePng(path);
}

// A round light: the burst behind a fighter that was unlocked or a wish's star.
void halo(const std::string& path, int size, Rgb col) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    cairo_arc(cr, r, r, r, 0, 2 * M_PI);
    // The alpha falls to zero exactly at the border of the picture, so the disc shows no hard edge
    // when it is laid over a scene.
    radial(cr, r, r, r, lighter(col, 0.4), col, 0.85, 0.0);
    cairo_fill(cr);
    // Twelve rays, 30 degrees apart. Each is a thin triangle from the centre, 0.14 radians or
    // about 8 degrees wide. They are gathered in one path and share the single gradient fill after
    // the loop.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, r, r);
        cairo_line_to(cr, r + r * std::cos(a - 0.07), r + r * std::sin(a - 0.07));
        cairo_line_to(cr, r + r * std::cos(a + 0.07), r + r * std::sin(a + 0.07));
        cairo_close_path(cr);
    }
    radial(cr, r, r, r, kWhite, col, 0.5, 0.0);
    cairo_fill(cr);
    c.savePng(path);
}

// An emblem on a disc, for points and the shop's goods.
void emblemIcon(const std::string& path, Emblem e, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // drawEmblem is given no position, so the origin is moved to the middle of the picture first.
    // A size of 150 passes 63 as the emblem's measure.
    cairo_translate(cr, size / 2.0, size / 2.0);
    drawEmblem(cr, e, size * 0.42);
    c.savePng(path);
}

// A plate carrying a line of text: hints and state marks.
void textPlate(const std::string& path, const char* text, int w, int h, double size, Rgb col) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Half the inner height as radius makes round ends: a plate 44 high has an inner height of 38
    // and a radius of 19.
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    linearV(cr, 3, h - 3, darker(col, 0.55), darker(col, 0.8), 0.9, 0.9);
    cairo_fill_preserve(cr);
    c.source(col, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawTextCentered(c, text, w / 2.0, h / 2.0, titleStyle(size, kWhite, lighter(col, 0.6), hex(0x0b1630)));
    c.savePng(path);
}

// The bronze card: a metal card with a bevel, a star and its name.
void bronzeCard(const std::string& path) {
    const int w = 300, h = 180;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb bronze = hex(0xc98a4a);
    glowBehind(c, hex(0xffb46a), 7, 0.5, [&](cairo_t* g) { roundRect(g, 10, 10, w - 20, h - 20, 18); });
    roundRect(cr, 10, 10, w - 20, h - 20, 18);
    linearV(cr, 10, h - 10, lighter(bronze, 0.3), darker(bronze, 0.45));
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, 20, 20, w - 40, h - 40, 12);
    c.source(lighter(bronze, 0.55), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A slanted gloss band, 22 pixels high at both ends, that rises from y 70 at the left edge of
    // the body to y 40 at the right.
    cairo_move_to(cr, 10, 70);
    cairo_line_to(cr, w - 10, 40);
    cairo_line_to(cr, w - 10, 62);
    cairo_line_to(cr, 10, 92);
    cairo_close_path(cr);
    c.source(kWhite, 0.14);
    cairo_fill(cr);
    // The move to the emblem's place must be undone, because the texts below are positioned in
    // coordinates of the whole card.
    cairo_save(cr);
    cairo_translate(cr, 62, h / 2.0);
    drawEmblem(cr, Emblem::Card, 34);
    cairo_restore(cr);
    TextStyle name = titleStyle(40, hex(0xfff3e0), hex(0xffd2a0), hex(0x3a1c06));
    // Centred on x 190, a width of 164 covers 108 to 272, which stays inside the bevel line at
    // 280.
    name.maxWidth = 164;   // right of the card emblem
    name.oneLine = true;
    drawTextCentered(c, "铜卡", 190, 80, name);
    TextStyle line = titleStyle(20, kWhite, hex(0xffe6cc), hex(0x3a1c06));
    line.maxWidth = 164;
    drawTextCentered(c, "30天每日领奖", 190, 126, line);
    c.savePng(path);
}

// Pictures and documents are tied together by file name alone. Whoever renames a picture here has
// to change the same name in the document functions below.
void makePictures(const std::string& root) {
    const std::string ui = root + "/" + kDir;
    goldCaption(ui + "qd_title.png", "每日签到", 32);
    goldCaption(ui + "rw_title.png", "任  务", 32);
    goldCaption(ui + "xb_title.png", "寻  宝", 32);
    goldCaption(ui + "xyjl_title.png", "星云奖励", 32);
    goldCaption(ui + "xyjl_tc_title.png", "星云宝箱", 30);
    goldCaption(ui + "zsxy_title.png", "钻石许愿", 32);
    goldCaption(ui + "yhbj_title.png", "钻石商店", 32);
    goldCaption(ui + "ykjm_title.png", "铜卡福利", 32);

    // Sign-in.
    tile(ui + "qd_tile.png", 124, 160, kCyan);
    tile(ui + "qd_tile_big.png", 124, 160, kGold, 0.6);
    const char* days[7] = {"第1天", "第2天", "第3天", "第4天", "第5天", "第6天", "第7天"};
    // File names count from 1, so i = 0 writes qd_day_1.png. signInTab adds the same 1 when it
    // refers to them.
    for (int i = 0; i < 7; ++i) caption(ui + "qd_day_" + std::to_string(i + 1) + ".png", days[i], 20);
    captionButton(ui + "qd_tab_nov.png", "新手签到", hex(0x2f6fd6), 120, 50, 20);
    captionButton(ui + "qd_tab_cyc.png", "循环签到", hex(0x6a3cc0), 120, 50, 20);
    caption(ui + "qd_card_name.png", "铜卡", 18, kWhite, hex(0xc8e6ff), hex(0x0b1630), 100);   // across its day's card
    caption(ui + "qd_mech_name.png", "雷霆号", 18, kWhite, hex(0xc8e6ff), hex(0x0b1630), 100);

    // Tasks.
    tile(ui + "rw_row.png", 440, 86, kCyan, 0.2);
    caption(ui + "rw_leiJ.png", "累计钻石", 20);
    caption(ui + "rw_chengJ.png", "成就点", 20);
    caption(ui + "rw_paiM.png", "排名", 20);
    emblemIcon(ui + "rw_points.png", Emblem::Star, 36);
    textPlate(ui + "rw_done.png", "已领取", 112, 44, 20, kGreen);
    captionButton(ui + "rw_claim.png", "领取", hex(0x2f9f5a), 120, 52, 22);

    // Treasure hunt.
    tile(ui + "xb_well.png", 196, 300, kCyan, 0.3);
    tile(ui + "xb_well_gold.png", 196, 300, kGold, 0.6);
    halo(ui + "xb_glow.png", 200, kCyan);
    halo(ui + "xb_glow_gold.png", 200, kGold);
    captionButton(ui + "xb_free.png", "免费寻宝", hex(0x2f6fd6), 176, 64, 24);
    // The same size as the picture for the enabled state, so the button does not change its
    // outline when it is disabled.
    captionButton(ui + "xb_free_off.png", "明日再来", hex(0x5a6070), 176, 64, 24);
    captionButton(ui + "xb_premium.png", "高级寻宝", hex(0xd8752f), 176, 64, 24);
    caption(ui + "xb_left.png", "今日免费", 20);
    caption(ui + "xb_made.png", "高级寻宝次数", 20);
    caption(ui + "xb_price.png", "150钻石/次", 18, hex(0xfff3c4), kGold, hex(0x2a1406));
    textPlate(ui + "xb_prize.png", "必得好礼", 140, 40, 20, kGold);
    textPlate(ui + "xb_hint.png", "高级寻宝10次解锁苍穹号", 330, 44, 19, kViolet);

    // Nebula rewards.
    tile(ui + "xyjl_slot.png", 150, 100, kViolet, 0.3);
    const char* chapters[10] = {"第一章", "第二章", "第三章", "第四章", "第五章",
                                "第六章", "第七章", "第八章", "第九章", "第十章"};
    // Unlike the days of the sign-in, these file names count from 0, matching the index that
    // nebulaScreens uses.
    for (int i = 0; i < 10; ++i) caption(ui + "xyjl_ch_" + std::to_string(i) + ".png", chapters[i], 18);
    textPlate(ui + "xyjl_hint.png", "每周六18:00刷新", 300, 40, 19, kViolet);
    // The chest popup's hints are lines of text, not plates a player would take for buttons; the
    // locked chest's sentence runs over two lines.
    caption(ui + "kj_xingYJL.png", "通关本章全部关卡，", 21, kWhite, lighter(kViolet, 0.55), hex(0x0b1630));
    caption(ui + "kj_tongGHLQ.png", "即可领取星云奖励", 21, kWhite, lighter(kViolet, 0.55), hex(0x0b1630));
    caption(ui + "kj_meiZSX.png", "每周六18:00刷新", 21, kWhite, lighter(kGreen, 0.5), hex(0x0b1630));
    captionButton(ui + "xyjl_claim.png", "领  取", hex(0x2f9f5a));

    // Wishing.
    halo(ui + "zsxy_star.png", 260, kViolet);
    halo(ui + "zsxy_burst.png", 360, kGold);
    emblemIcon(ui + "zsxy_wish.png", Emblem::Wish, 150);
    caption(ui + "zsxy_max.png", "最高可得", 22);
    caption(ui + "zsxy_cost.png", "本次消耗", 22);
    captionButton(ui + "zsxy_button.png", "许  愿", hex(0xd8752f));
    textPlate(ui + "kj_huiG.png", "愿望已全部实现", 260, 56, 22, hex(0x8a90a0));
    textPlate(ui + "zsxy_rule.png", "每次许愿必得更多钻石", 330, 44, 19, kViolet);
    // The same folder as ui, only spelled out: root, a slash and kDir give the same path.
    ring(root + "/UI/daily/tis_ring.png", 220, 100, kGold);

    // Shop.
    tile(ui + "yhbj_tile.png", 128, 150, kCyan);
    tile(ui + "yhbj_tile_big.png", 128, 150, kGold, 0.6);
    // Both states share one size, since shopScreens lays a diamond and a price over them at fixed
    // places.
    captionButton(ui + "yhbj_price.png", "", hex(0x2f6fd6), 120, 52);
    captionButton(ui + "yhbj_price_off.png", "", hex(0x5a6070), 120, 52);
    const char* goods[6] = {"宝石", "勋章", "体力", "金币", "经验", "金币大礼包"};
    // The order must match the goods table in shopScreens, because the index alone pairs a name
    // with its icon, amount and price.
    for (int i = 0; i < 6; ++i)   // across its card
        caption(ui + "yhbj_name_" + std::to_string(i) + ".png", goods[i], 18, kWhite, hex(0xc8e6ff), hex(0x0b1630), 110);
    caption(ui + "yhbj_daily.png", "每日限购1次", 16, hex(0xfff3c4), kGold, hex(0x2a1406));
    captionButton(ui + "yhbj_card.png", "铜卡福利", hex(0xc98a4a), 200, 64, 24);

    // Bronze card.
    bronzeCard(ui + "yk_card.png");
    caption(ui + "yk_daily.png", "每日可领", 22);
    captionButton(ui + "yk_button.png", "", hex(0x2f9f5a));

    // The notice of a fighter unlocked by a milestone.
    halo(ui + "unlock_glow.png", 300, kCyan);
}

// ---- documents -------------------------------------------------------------------------------

// Where the sign-in stamps go; the day tiles stand under them.
double dayX(int i) { return i == 6 ? 240 : (i % 3) * 138 + 102; }
// The integer division is wanted: it gives rows at 577.5, 401.5 and 225.5. Days 0 to 5 fill two
// rows of three at x 102, 240 and 378, and day 6 stands alone in the middle of the third row.
double dayY(int i) { return 577.5 - (i / 3) * 176; }

// One day's entry: icon path, the text shown under it, and a scale that evens out icons drawn at
// different sizes. The strings are literals, so the pointers stay valid.
struct DayReward {
    const char* icon;
    const char* amount;
    double scale;
};

// Builds one of the two sign-in documents. Both have the same widgets under the same names and
// differ in rewards, frame ids and the tab that is lit. The array reference accepts tables of
// exactly seven entries.
void signInTab(const std::string& root, const std::string& file, const DayReward (&rewards)[7], bool novice) {
    Screen s(file);
    // The part of the file name before the dot becomes the prefix of the frame's widgets:
    // qdjm_0.csb gives qdjm_0_veil, qdjm_0_panel and so on.
    popupFrame(s, file.substr(0, file.find('.')), "qd_title.png", 405, 730);
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i);
        const double x = dayX(i), y = dayY(i);
        // Everything of a day hangs on its tile's centre: the caption 58 above, the icon 6 above
        // and the amount 52 below, all within the 80 pixels from the centre to the tile's edge.
        s.root.add(sprite("qd_tile" + n, kDir + (i == 6 ? "qd_tile_big.png" : "qd_tile.png"), x, y));
        s.root.add(sprite("qd_day" + n, kDir + "qd_day_" + std::to_string(i + 1) + ".png", x, y + 58));
        s.root.add(sprite("qd_icon" + n, rewards[i].icon, x, y + 6).with("scale", num(rewards[i].scale)));
        s.root.add(amount("qd_amount" + n, rewards[i].amount, x, y - 52));
    }
    // The tabs beside the seventh day, the one on show lit: inside the frame, clear of the card.
    s.root.add(button("an_xinSQD", kDir + "qd_tab_nov.png", 102, dayY(6)).with("bright", novice ? "true" : "false"));
    // Both tabs are present in both documents. At 120 wide and centred on 378 this one starts at x
    // 318, 16 pixels right of the seventh day's tile, which ends at 302.
    s.root.add(button("an_xunHQD", kDir + "qd_tab_cyc.png", 378, dayY(6)).with("bright", novice ? "false" : "true"));
    s.root.add(button("an_lingQ", "UI/kit/button_green.png", 240, 76)
                   .add(label("lingQ", kButtonFont, "", 92, 34).with("anchor", pair(0.5, 0.5))));
    write(root, s);
}

void taskScreens(const std::string& root) {
    Screen s("rwjm1.csb");
    // The list the game lays over the frame shows from y 62.5 to 587.5: the frame reaches below it,
    // and a rule under it closes it off, so its rows end inside the popup.
    popupFrame(s, "rwjm1", "rw_title.png", 386, 718);
    // The name serves twice: it is the id of the number label and, behind rw_h_, the id of the
    // caption above it.
    const struct {
        const char* caption;
        const char* name;
        double x;
    } header[3] = {{"rw_leiJ.png", "zt_leiJHD", 100}, {"rw_chengJ.png", "zt_chengJD", 240}, {"rw_paiM.png", "zt_paiM", 380}};
    for (const auto& h : header) {
        s.root.add(sprite(std::string("rw_h_") + h.name, kDir + h.caption, h.x, 664));
        s.root.add(label(h.name, kGoldFont, "0", h.x, 628).with("scale", "0.7"));
    }
    // The bar picture squeezed to a fifth of its height serves as a rule. This one at y 600 and
    // the next at 52 lie 12.5 and 10.5 pixels outside the range of the list.
    s.root.add(sprite("rw_divider", "UI/kit/bar_back.png", 240, 600).with("scale", pair(1.4, 0.2)));
    s.root.add(sprite("rw_divider_foot", "UI/kit/bar_back.png", 240, 52).with("scale", pair(1.4, 0.2)));
    write(root, s);

    // One row of the list: a 440 × 86 card, its own origin at the bottom left.
    Screen r("rwjm2.csb", 440, 86);
    // Centred at half of 440 by 86, so the tile covers the row exactly.
    r.root.add(sprite("rw_row", kDir + "rw_row.png", 220, 43));
    r.root.add(label("zt_biaoT", kButtonFont, "", 18, 62).with("anchor", pair(0, 0.5)).with("scale", "0.75"));
    r.root.add(label("zt_neiR", kNumberFont, "", 18, 26).with("anchor", pair(0, 0.5)).with("scale", "0.62"));
    // The two counters meet at x 262, this one ending there and the next starting there with its
    // slash. So 3 and /10 read as 3/10 however many digits either has.
    r.root.add(label("zt_dangQ", kNumberFont, "0", 262, 62).with("anchor", pair(1, 0.5)).with("scale", "0.75"));
    r.root.add(label("zt_zongS", kNumberFont, "/0", 262, 62).with("anchor", pair(0, 0.5)).with("scale", "0.75"));
    r.root.add(sprite("rw_points", kDir + "rw_points.png", 214, 26).with("scale", "0.6"));
    // Anchored at its left edge, so a longer number grows away from the star icon. The diamond
    // count below works the same way.
    r.root.add(label("zt_chengJ", kNumberFont, "0", 228, 26).with("anchor", pair(0, 0.5)).with("scale", "0.65"));
    r.root.add(sprite("rw_diamond", "UI/zuanS_all.png", 272, 26).with("scale", "0.34"));
    r.root.add(label("zt_zuanS", kNumberFont, "0", 286, 26).with("anchor", pair(0, 0.5)).with("scale", "0.65"));
    r.root.add(button("an_lingQ", kDir + "rw_claim.png", 376, 43));
    // Stands exactly where the claim button is, and so starts hidden.
    r.root.add(image("kj_yiLQ", kDir + "rw_done.png", 376, 43).with("visible", "false"));
    write(root, r);
}

void treasureHunt(const std::string& root) {
    Screen s("xb.csb");
    popupFrame(s, "xb", "xb_title.png", 410, 600);
    // The left column holds the free hunt, the right one the premium hunt. Every widget that
    // belongs to one side takes its x from here.
    const double xs[2] = {130, 350};
    s.root.add(sprite("xb_well_free", kDir + "xb_well.png", xs[0], 430));
    s.root.add(sprite("xb_well_gj", kDir + "xb_well_gold.png", xs[1], 430));
    // Both glows rest at opacity 0 and are lit by the tracks at the end of this function.
    s.root.add(sprite("xb_glow_free", kDir + "xb_glow.png", xs[0], 490).with("blend", "\"additive\"").with("opacity", "0"));
    s.root.add(sprite("xb_glow_gj", kDir + "xb_glow_gold.png", xs[1], 490).with("blend", "\"additive\"").with("opacity", "0"));
    s.root.add(sprite("xb_chest_free", "UI/baoXPT_1.png", xs[0], 490));
    s.root.add(sprite("xb_chest_gj", "UI/baoXZJ_1.png", xs[1], 490));
    s.root.add(sprite("xb_left", kDir + "xb_left.png", xs[0], 400));
    s.root.add(label("zt_jiangQSL", kGoldFont, "0/3", xs[0], 366).with("scale", "0.7"));
    s.root.add(sprite("xb_made", kDir + "xb_made.png", xs[1], 400));
    s.root.add(label("zt_", kGoldFont, "0", xs[1], 366).with("scale", "0.7"));
    s.root.add(sprite("xb_price", kDir + "xb_price.png", xs[1], 322));
    s.root.add(image("kj_jiangQBZ", kDir + "xb_prize.png", xs[1], 570));
    // The value for the disabled picture is wrapped by quoted, as the blend names carry their own
    // quotes, whereas numbers and true or false are passed bare.
    s.root.add(button("an_xunB", kDir + "xb_free.png", xs[0], 268).with("disabled", quoted(kDir + "xb_free_off.png")));
    s.root.add(button("an_gaoJXB", kDir + "xb_premium.png", xs[1], 268));
    s.root.add(sprite("xb_hint", kDir + "xb_hint.png", 240, 170));
    // 0-14: no free hunt left, the premium chest calls; 15-29: the free chest calls.
    s.duration = 29;
    // Two loops share one timeline, which is why there are keys at both 14 and 15: the value jumps
    // there instead of gliding. Within each half the first and last values are equal, here 70 at
    // 15 and at 29, so that half can repeat without a jerk.
    s.track("xb_glow_free", "opacity", {{0, "0"}, {14, "0"}, {15, "70"}, {22, "240"}, {29, "70"}});
    s.track("xb_glow_gj", "opacity", {{0, "70"}, {7, "240"}, {14, "70"}, {15, "90"}, {29, "90"}});
    s.track("xb_chest_free", "scale", {{0, "1"}, {14, "1"}, {15, "1"}, {22, "1.08"}, {29, "1"}});
    s.track("xb_chest_gj", "scale", {{0, "1"}, {7, "1.08"}, {14, "1"}, {15, "1"}, {29, "1"}});
    write(root, s);
}

void nebulaScreens(const std::string& root) {
    Screen s("xyjl.csb");
    popupFrame(s, "xyjl", "xyjl_title.png", 410, 700);
    for (int i = 0; i < 10; ++i) {
        // Even chapters stand left and odd ones right. The integer division moves down one row per
        // pair: y is 640, 534, 428, 322 and 216.
        const double x = i % 2 == 0 ? 150 : 330, y = 640 - (i / 2) * 106;
        const std::string n = std::to_string(i);
        s.root.add(sprite("xyjl_slot" + n, kDir + "xyjl_slot.png", x, y));
        // Picks the chest picture by chapter index: 0 to 2 take PT, 3 to 5 GJ, 6 to 8 TJ, and 9
        // alone ZJ.
        const char* family = i < 3 ? "PT" : i < 6 ? "GJ" : i > 8 ? "ZJ" : "TJ";
        s.root.add(button("an_" + n, std::string("UI/baoX") + family + "_0.png", x, y + 8).with("scale", "0.68"));
        s.root.add(sprite("xyjl_ch" + n, kDir + "xyjl_ch_" + n + ".png", x, y - 36));
    }
    s.root.add(sprite("xyjl_hint", kDir + "xyjl_hint.png", 240, 90));
    write(root, s);

    Screen d("xyjl_tc.csb");
    // This popup builds its own smaller frame and does not go through popupFrame, so a change to
    // the shared frame does not reach it.
    d.root.add(veil("xyjl_tc_veil", 150));
    d.root.add(sprite("xyjl_tc_panel", "UI/kit/panel_small.png", 240, 440).with("scale", pair(1.05, 1.25)));
    // Reuses the gold halo of the treasure hunt, so a change to that picture shows here as well.
    // It rests at opacity 0 until the timeline plays.
    d.root.add(sprite("xyjl_tc_glow", kDir + "xb_glow_gold.png", 240, 440).with("blend", "\"additive\"")
                   .with("scale", "1.6").with("opacity", "0"));
    d.root.add(sprite("xyjl_tc_title", kDir + "xyjl_tc_title.png", 240, 578));
    d.root.add(button("close_all", "UI/kit/button_close.png", 432, 590));
    const struct {
        const char* icon;
        const char* name;
        double x;
    } items[3] = {{"UI/zuanS_all.png", "zt_zuanS", 150}, {"UI/baoS_all.png", "zt_baoS", 240}, {"UI/xunz_all.png", "zt_xunZ", 330}};
    // The plain name goes to the amount label, and the frame and icon get it behind a prefix, so
    // the ids stay distinct within the document.
    for (const auto& it : items) {
        d.root.add(sprite(std::string("xyjl_tc_frame_") + it.name, "UI/xyjl_xkk.png", it.x, 440));
        d.root.add(sprite(std::string("xyjl_tc_icon_") + it.name, it.icon, it.x, 444).with("scale", "0.9"));
        d.root.add(amount(it.name, "0", it.x, 380));
    }
    // The claim button and the hint lines share one area around y 318, and none of them is marked
    // hidden in the document.
    d.root.add(button("an_lingQ", kDir + "xyjl_claim.png", 240, 318));
    d.root.add(image("kj_xingYJL", kDir + "kj_xingYJL.png", 250, 336)); // its comma hangs past the centre
    d.root.add(image("kj_tongGHLQ", kDir + "kj_tongGHLQ.png", 240, 306));
    d.root.add(image("kj_meiZSX", kDir + "kj_meiZSX.png", 240, 318));
    // Played once when the chest can be claimed: a golden flare behind the contents.
    d.duration = 24;
    // Flares up to 230 by frame 8 and settles at 90, so a soft glow remains after the last frame.
    // The scale below follows the same beat, from 0.8 over 1.7 to 1.5.
    d.track("xyjl_tc_glow", "opacity", {{0, "0"}, {8, "230"}, {24, "90"}});
    d.track("xyjl_tc_glow", "scale", {{0, "0.8"}, {8, "1.7"}, {24, "1.5"}});
    write(root, d);
}

void wishing(const std::string& root) {
    Screen s("zsxy.csb");
    popupFrame(s, "zsxy", "zsxy_title.png", 420, 600);
    s.root.add(sprite("zsxy_burst", kDir + "zsxy_burst.png", 240, 540).with("blend", "\"additive\"").with("opacity", "0"));
    s.root.add(sprite("zsxy_star", kDir + "zsxy_star.png", 240, 540).with("blend", "\"additive\"").with("opacity", "170"));
    s.root.add(sprite("zsxy_wish", kDir + "zsxy_wish.png", 240, 540));
    s.root.add(sprite("zsxy_max", kDir + "zsxy_max.png", 150, 432));
    s.root.add(sprite("zsxy_maxd", "UI/zuanS_all.png", 232, 432).with("scale", "0.45"));
    // Left-anchored beside the diamond at 232, so the number can gain digits without running into
    // it.
    s.root.add(label("zt_zuiDHD", kGoldFont, "0", 252, 432).with("anchor", pair(0, 0.5)).with("scale", "0.7"));
    s.root.add(sprite("zsxy_cost", kDir + "zsxy_cost.png", 150, 386));
    s.root.add(sprite("zsxy_costd", "UI/zuanS_all.png", 232, 386).with("scale", "0.45"));
    s.root.add(label("zt_benCXH", kGoldFont, "0", 252, 386).with("anchor", pair(0, 0.5)).with("scale", "0.7"));
    s.root.add(button("an_xuY", kDir + "zsxy_button.png", 240, 311.5));
    // Takes the exact place of the wish button and therefore starts hidden.
    s.root.add(image("kj_huiG", kDir + "kj_huiG.png", 240, 311.5).with("visible", "false"));
    s.root.add(sprite("zsxy_rule", kDir + "zsxy_rule.png", 240, 200));
    // Frame 0: at rest. 10-18: the wish, the star flares and the burst rings out.
    s.duration = 18;
    // Equal values at 0 and 10 keep the star still until the wish begins. At 18 it is back at its
    // resting size, so the popup can stay on the last frame.
    s.track("zsxy_star", "scale", {{0, "1"}, {10, "1"}, {14, "1.35"}, {18, "1"}});
    s.track("zsxy_star", "opacity", {{0, "170"}, {10, "170"}, {14, "255"}, {18, "170"}});
    s.track("zsxy_burst", "opacity", {{0, "0"}, {10, "0"}, {13, "255"}, {18, "0"}});
    // The burst grows from half size to 1.3, that is from 180 to 468 pixels. Its opacity is zero
    // up to frame 10 and again at 18, so neither the start size nor the end size is seen.
    s.track("zsxy_burst", "scale", {{0, "0.5"}, {10, "0.5"}, {18, "1.3"}});
    s.track("zsxy_wish", "rotation", {{0, "0"}, {10, "0"}, {14, "-12"}, {18, "0"}});
    write(root, s);

    // The hint ring around a button that can be used now: loops 0-14.
    Screen h("kj_tiS_0.csb", 0, 0);
    // The document has no size of its own and the ring is centred on its origin, so placing it on
    // a button's centre surrounds that button evenly.
    h.root.add(sprite("tis_ring", kDir + "tis_ring.png", 0, 0).with("blend", "\"additive\""));
    h.duration = 14;
    // First and last keys are equal, for the scale as for the opacity, so the pulse repeats
    // without a jump.
    h.track("tis_ring", "scale", {{0, "0.96"}, {7, "1.08"}, {14, "0.96"}});
    h.track("tis_ring", "opacity", {{0, "120"}, {7, "255"}, {14, "120"}});
    write(root, h);
}

// Writes two documents: the shop with its six goods, and the bronze card popup.
void shopScreens(const std::string& root) {
    Screen s("yhbj.csb");
    popupFrame(s, "yhbj", "yhbj_title.png", 420, 680);
    const struct {
        const char* icon;
        const char* amount;
        double scale;
    } goods[6] = {{"UI/baoS_all.png", "x5", 1},     {"UI/xunz_all.png", "x50", 1},  {"UI/tiL_all.png", "x60", 1},
                  {"UI/jinB_all.png", "x8888", 1},  {"UI/jingY_all.png", "x800", 1}, {"UI/jinB_all.png", "x5000", 1.2}};
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // Three columns at x 100, 240 and 380 and two rows at y 600 and 400. The tile, icon,
        // captions and price button are all placed relative to this point.
        const double x = (i % 3) * 140 + 100, y = 600 - (i / 3) * 200;
        s.root.add(button("yhbj_dk_" + n, kDir + (i == 5 ? "yhbj_tile_big.png" : "yhbj_tile.png"), x, y + 4));
        s.root.add(sprite("yhbj_icon" + n, goods[i].icon, x, y + 22).with("scale", num(goods[i].scale)));
        s.root.add(sprite("yhbj_name" + n, kDir + "yhbj_name_" + n + ".png", x, y + 60));
        s.root.add(amount("yhbj_amount" + n, goods[i].amount, x, y - 22));
        // The last good is the exception throughout this loop: it gets the large gold tile, no
        // daily limit line and a price of 50 where the others show 30.
        if (i < 5) s.root.add(sprite("yhbj_daily" + n, kDir + "yhbj_daily.png", x, y - 50));
        Widget price = button("yhbj_an_" + n, kDir + "yhbj_price.png", x, y - 96)
                           .with("disabled", quoted(kDir + "yhbj_price_off.png"));
        // Children are placed in the button's own coordinates, counted from its corner. The plate
        // is 120 by 52, so y 26 is its middle, with the diamond left of centre and the number
        // right.
        price.add(sprite("yhbj_pd" + n, "UI/zuanS_all.png", 36, 26).with("scale", "0.42"));
        price.add(label("yhbj_pl" + n, kButtonFont, i == 5 ? "50" : "30", 76, 26).with("scale", "0.8"));
        s.root.add(price);
    }
    s.root.add(button("yhbj_yueK", kDir + "yhbj_card.png", 240, 136));
    write(root, s);

    Screen c("ykjm.csb");
    popupFrame(c, "ykjm", "ykjm_title.png", 430, 520);
    c.root.add(sprite("yk_card", kDir + "yk_card.png", 240, 540));
    c.root.add(sprite("yk_daily", kDir + "yk_daily.png", 240, 428));
    // What the card pays each day, one column per entry. The amounts are display texts, with the x
    // included.
    const struct {
        const char* icon;
        const char* amount;
        double x;
    } pays[3] = {{"UI/jinB_all.png", "x1888", 140}, {"UI/xunz_all.png", "x30", 240}, {"UI/baoS_all.png", "x3", 340}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        c.root.add(sprite("yk_frame" + n, "UI/xyjl_xkk.png", pays[i].x, 362));
        c.root.add(sprite("yk_icon" + n, pays[i].icon, pays[i].x, 366).with("scale", "0.9"));
        // Replaces centring with a right anchor 30 pixels right of the icon's centre, so x1888 in
        // the first column ends at x 170 and longer amounts grow to the left.
        c.root.add(amount("yk_amount" + n, pays[i].amount, pays[i].x + 30, 336).with("anchor", pair(1, 0.5)));
    }
    c.root.add(button("an_yueK_0", kDir + "yk_button.png", 240, 240)
                   .add(label("zt_yueK_0", kButtonFont, "", 92, 34).with("anchor", pair(0.5, 0.5))));
    write(root, c);
}

} // namespace

// The entry point for this group: root is the folder that receives the pictures and documents. The
// functions called here share no mutable state, as each builds its own Screen objects and writes
// them before it returns.
void makeDailyScreens(const std::string& root) {
    makePictures(root);
    // Entries are in day order, and the last one lands on the large gold tile. The amounts are
    // label texts, so editing them changes what the popup displays.
    const DayReward novice[7] = {{"UI/baoS_all.png", "x5", 1},        {"UI/zjm_yk.png", "x1", 0.62},
                                 {"UI/suiP_all.png", "x1", 1},        {"UI/baoS_all.png", "x15", 1},
                                 {"UI/suiP_all.png", "x2", 1},        {"UI/baoS_all.png", "x20", 1},
                                 {"UI/zjm_jj2.png", "x1", 0.26}};
    const DayReward cyclic[7] = {{"UI/jinB_all.png", "x1888", 1}, {"UI/tiL_all.png", "x50", 1},
                                 {"UI/baoS_all.png", "x10", 1},   {"UI/xunz_all.png", "x100", 1},
                                 {"UI/qdjm_wd.png", "x3", 0.9},   {"UI/qdjm_ms.png", "x3", 0.9},
                                 {"UI/suiP_all.png", "x1", 1}};
    // The flag must agree with the table: true lights the novice tab, false the cyclic one.
    signInTab(root, "qdjm_0.csb", novice, true);
    signInTab(root, "qdjm.csb", cyclic, false);
    taskScreens(root);
    treasureHunt(root);
    nebulaScreens(root);
    wishing(root);
    shopScreens(root);
}

} // namespace assetgen
