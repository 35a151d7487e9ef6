// The way into battle: the stage map's overlay "cgz_an.csb" and its three pages "cgz_1_N.csb", the
// stage preparation "cgz_2.csb", the endless screen "wjzb.csb" and the training ground "lbc.csb".
// Captions are pictures (EntryArt.cpp); numbers and names are bitmap-font labels the game fills,
// their default texts ASCII so every font carries them.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/EntryArt.h"
#include "tools/assetgen/ScreenKit.h"

#include <string>
#include <vector>

namespace assetgen {

namespace {

// Builds seven screen layouts as widget trees and writes them under one root folder. Each screen
// function creates a Screen named after its output file, adds widgets to its root starting with
// the background, and hands the finished tree to writeScreen, so the functions share no state
// beyond the root path. makeEntryScreens is the single way in: it has the pictures made first,
// then runs the screen functions one by one. Marker positions come from the table that the route
// pictures also use, so a stage is moved there and not here. The other coordinates are literals in
// a space whose centre is (240, 400).
constexpr const char* kBigFont = "font/shuzi_4.fnt";    // gold
constexpr const char* kFont = "font/shuzi_3.fnt";       // white-cyan

using namespace kit;

// The screens are drawn over a deep navy veil.
Widget navyVeil(const std::string& name, int opacity) { return veil(name, opacity, 2, 5, 14); }

// Shared by the overlay, the preparation, the endless screen and the training ground, so the
// button keeps one name and one place. The three map pages leave it out because the overlay
// already carries it.
Widget backButton() { return button("back_all", "UI/kit/button_back.png", 48, 48); }

// ---- stage map ---------------------------------------------------------------------------------

void stageMapOverlay(const std::string& root) {
    Screen s("cgz_an.csb");
    s.root.add(sprite("cgz_ribbon", "UI/kit/ribbon_title.png", 240, 690));
    s.root.add(label("zt_zhangJM", kBigFont, "Chapter", 240, 694));
    s.root.add(button("cgz_an", "cgz/arrow.png", 30, 400));
    // Both arrows use the same picture; this one is mirrored, so a change to arrow.png changes
    // both sides. Values given to with() are literal text, which is why true stands here without
    // quotes of its own.
    s.root.add(button("cgz_an_0", "cgz/arrow.png", 450, 400).with("flipX", "true"));
    s.root.add(backButton());
    writeScreen(root, s);
}

// A page: the chapter's sky (the stage map swaps it for the chapter the page shows), the route, the
// nine stage markers with their numbers and the chest shelf.
void stageMapPage(const std::string& root, int page) {
    // The page number picks the output file, the sky, the route picture and the row of kStageSpots
    // together. It must be 0, 1 or 2, since the table has three rows and nothing here checks the
    // index.
    const std::string file = "cgz_1_" + std::to_string(page) + ".csb";
    Screen s(file);
    s.root.add(image("cgz_bg", "cgz/map_" + std::to_string(page) + ".png", 240, 400));
    s.root.add(sprite("cgz_route", "cgz/route_" + std::to_string(page) + ".png", 240, 400));
    for (int n = 1; n <= 9; ++n) {
        // Stages are numbered from 1 in names and captions but from 0 in the table, so stage 9,
        // the boss, reads entry 8.
        const StageSpot& at = kStageSpots[page][n - 1];
        const bool boss = n == 9;
        // The locked look is the button's disabled picture, so one widget serves both states. A
        // string value needs quotes inside the literal, hence quoted() here, while false goes in
        // bare.
        Widget stage = button("cgz_gq" + std::to_string(n), boss ? "cgz/gq_boss.png" : "cgz/gq_open.png", at.x, at.y)
                           .with("pressedZoom", "false")
                           .with("disabled", quoted(boss ? "cgz/gq_boss_lock.png" : "cgz/gq_lock.png"));
        // The number is a child of the marker, so its position is measured within the button and
        // stays the same wherever the stage stands. The boss marker has its own offset and the
        // gold font.
        stage.add(label("gq_num", boss ? kBigFont : kFont, std::to_string(n), boss ? 50 : 36, boss ? 48 : 36));
        s.root.add(stage);
    }
    // The small panel is squeezed to 36% of its height to make a low shelf. The chest buttons
    // below stand at x = 130, 240 and 350, centred on the shelf's 240.
    s.root.add(sprite("cgz_shelf", "UI/kit/panel_small.png", 240, 598).with("scale", "[0.95, 0.36]"));
    s.root.add(sprite("cgz_chests", "cgz/cap_chests.png", 240, 636));
    for (int n = 1; n <= 3; ++n)
        s.root.add(button("cgz_bx" + std::to_string(n), "UI/baoXPT_0.png", 130 + (n - 1) * 110, 588).with("scale", "0.8"));
    writeScreen(root, s);
}

// ---- stage preparation -------------------------------------------------------------------------

void preparation(const std::string& root) {
    Screen s("cgz_2.csb");
    s.root.add(sprite("zb_bg", "cgz/map_0.png", 240, 400));
    s.root.add(navyVeil("zb_veil", 90));
    s.root.add(sprite("zb_pedestal", "cgz/zb_pedestal.png", 240, 520));
    s.root.add(label("zt_zhangJM", kFont, "Chapter", 130, 712));
    s.root.add(label("zt_guanQS", kFont, "Stage-0", 360, 712));
    // The boss the screen shows (at z-order 0, added after the layout) hangs down to y 412: its name
    // and the panel below are drawn in front of it.
    auto front = [&](Widget w) { s.root.add(w.with("zOrder", "1")); };
    front(sprite("zb_nameplate", "UI/kit/ribbon_title.png", 240, 470).with("scale", "[0.9, 0.8]"));
    front(label("zt_bossM", kBigFont, "Boss", 240, 474));

    front(sprite("zb_panel", "UI/kit/panel_plain.png", 240, 355).with("scale", "[1, 0.517]"));
    // Stars: three sockets; the first star is drawn by images 0, 1 and 3, the second by 2 and 4,
    // the third by 5, so 0-3 stars show by hiding the images of the stars not won.
    const double starX[3] = {230, 300, 370}, starY = 414;
    front(sprite("zb_cap_stars", "cgz/cap_stars.png", 110, starY));
    for (int i = 0; i < 3; ++i)
        front(sprite("zb_socket_" + std::to_string(i), "UI/result/star_empty.png", starX[i], starY).with("scale", "0.5"));
    front(image("kj_jinX_0", "UI/result/sparkle.png", starX[0], starY).with("blend", "\"additive\"").with("scale", "0.9"));
    front(image("kj_jinX_1", "UI/result/star_full.png", starX[0], starY).with("scale", "0.5"));
    front(image("kj_jinX_2", "UI/result/star_full.png", starX[1], starY).with("scale", "0.5"));
    front(image("kj_jinX_3", "UI/result/sparkle.png", starX[0] + 18, starY + 16).with("blend", "\"additive\"").with("scale", "0.4"));
    front(image("kj_jinX_4", "UI/result/sparkle.png", starX[1], starY).with("blend", "\"additive\"").with("scale", "0.9"));
    front(image("kj_jinX_5", "UI/result/star_full.png", starX[2], starY).with("scale", "0.5"));

    front(sprite("zb_cap_life", "cgz/cap_life.png", 110, 376));
    front(label("zt_xueLTJ", kFont, "60%", 200, 376));
    front(sprite("zb_cap_score", "cgz/cap_score.png", 290, 376));
    front(label("zt_fenSTJ", kFont, "1000", 380, 376));

    front(sprite("zb_divider", "UI/result/divider.png", 240, 352).with("scale", "[0.85, 1]"));
    front(sprite("zb_cap_rewards", "cgz/cap_rewards.png", 110, 326));
    front(image("zb_coin", "UI/jinB_all.png", 200, 326).with("scale", "0.55"));
    front(label("zt_jinB", kFont, "0", 250, 326));
    front(image("zb_exp", "UI/jingY_all.png", 320, 326).with("scale", "0.55"));
    front(label("zt_jingY", kFont, "0", 370, 326));

    front(sprite("zb_cap_extra", "cgz/cap_extra.png", 110, 288));
    front(image("kj_eWDL_0", "UI/jinB_all.png", 200, 288).with("scale", "0.55"));
    front(label("x_2", kFont, "x", 228, 288).with("skew", "[10, 0]"));
    front(label("zt_eWDL_0", kFont, "0", 262, 288));
    front(image("kj_eWDL_1", "UI/jingY_all.png", 320, 288).with("scale", "0.55"));
    front(label("x_3", kFont, "x", 348, 288).with("skew", "[10, 0]"));
    front(label("zt_eWDL_1", kFont, "0", 382, 288));

    s.root.add(image("kj_tiLBZ", "cgz/ps_low.png", 240, 118));
    // The sortie button stands clear above the first battle's tutorial tip, whose box covers the
    // bottom 160 pixels and whose hand, on the box's top edge, points up at it.
    s.root.add(button("an_chuJ", "cgz/btn_go.png", 240, 206));
    s.root.add(backButton());
    writeScreen(root, s);
}

// ---- endless and training -------------------------------------------------------------------

// The leaderboard block both screens share, from `top` down.
void leaderboard(Widget& s, double top) {
    // The rows hang from the top value: with 650 their heights are 602, 554 and 506, then 448 and
    // 400. The last two drop 10 units more, which sets the player's own score and rank apart from
    // the top three. Widget names are fixed, so a second call on the same screen would repeat
    // them.
    s.add(sprite("board_cap", "wjzb/cap_board.png", 240, top));
    const char* captions[5] = {"wjzb/cap_first.png", "wjzb/cap_second.png", "wjzb/cap_third.png", "wjzb/cap_mine.png",
                               "wjzb/cap_rank.png"};
    // Captions and labels are parallel lists read with the same index. An entry added to or moved
    // in one must be changed in the other too, and the loop's count and its split at 3 must
    // follow.
    const char* labels[5] = {"zt_diYM", "zt_diEM", "zt_diSM", "zt_woDFS", "zt_paiM"};
    for (int i = 0; i < 5; ++i) {
        const double y = top - 48 - i * 48 - (i >= 3 ? 10 : 0);
        s.add(sprite("board_row_" + std::to_string(i), i < 3 ? "wjzb/row_gold.png" : "wjzb/row_cyan.png", 240, y));
        s.add(sprite("board_cap_" + std::to_string(i), captions[i], 120, y));
        s.add(label(labels[i], i < 3 ? kBigFont : kFont, "0", 330, y));
    }
}

void endless(const std::string& root) {
    Screen s("wjzb.csb");
    s.root.add(sprite("wj_bg", "cgz/map_9.png", 240, 400));
    s.root.add(navyVeil("wj_veil", 70));
    s.root.add(sprite("wj_title", "wjzb/title.png", 240, 702));
    leaderboard(s.root, 650);

    s.root.add(sprite("wj_cap_total", "wjzb/cap_total.png", 240, 358));
    const char* icons[4] = {"UI/jinB_all.png", "UI/zuanS_all.png", "UI/jingY_all.png", "UI/baoS_all.png"};
    for (int i = 0; i < 4; ++i) {
        // The four icons stand at x = 60, 170, 280 and 390 with their totals 50 units to the
        // right, so the last number is centred at 440. Icon and label share the index, so the
        // order of the icons decides which total belongs to which number.
        const double x = 60 + i * 110;
        s.root.add(image("wj_total_icon_" + std::to_string(i), icons[i], x, 322).with("scale", "0.5"));
        s.root.add(label("zt_leiJHD_" + std::to_string(i), kFont, "0", x + 50, 322).with("scale", "0.8"));
    }

    s.root.add(sprite("wj_cap_boosts", "wjzb/cap_boosts.png", 240, 284));
    // The value label is a child of its boost button, placed in the button's own coordinates. Both
    // buttons use the same offset (152, 24), so it depends on how their pictures are laid out.
    s.root.add(button("an_gongJTS", "wjzb/boost_attack.png", 125, 218).add(label("gongJTS", kFont, "10", 152, 24)));
    s.root.add(button("an_fenSTS", "wjzb/boost_score.png", 355, 218).add(label("fenSTS", kFont, "30", 152, 24)));

    s.root.add(image("kj_tiLBZ", "cgz/ps_low.png", 240, 140));
    s.root.add(button("an_chuJ", "wjzb/btn_go.png", 240, 88));
    s.root.add(backButton());
    writeScreen(root, s);
}

void training(const std::string& root) {
    Screen s("lbc.csb");
    s.root.add(sprite("lbc_bg", "cgz/map_3.png", 240, 400));
    s.root.add(navyVeil("lbc_veil", 80));
    s.root.add(sprite("lbc_title", "lbc/title.png", 240, 702));
    // The same top value as on the endless screen puts the last row at 400, which leaves the space
    // below it for the panel at 270.
    leaderboard(s.root, 650);

    s.root.add(sprite("lbc_panel", "UI/kit/panel_small.png", 240, 270).with("scale", "[1, 0.62]"));
    s.root.add(sprite("lbc_cap_hits", "lbc/cap_hits.png", 180, 320));
    // The hit count uses the gold font, while the medal total two rows below uses the white one.
    // Both sit at x = 350, so the numbers form a column.
    s.root.add(label("zt_jiZSX", kBigFont, "5", 350, 320));
    s.root.add(image("lbc_medal", "UI/xunz_all.png", 110, 255).with("scale", "0.6"));
    s.root.add(sprite("lbc_cap_medals", "lbc/cap_medals.png", 230, 255));
    s.root.add(label("zt_leiJHD", kFont, "0", 350, 255));
    s.root.add(sprite("lbc_cap_free", "lbc/cap_free.png", 240, 160));
    s.root.add(button("an_chuJ", "lbc/btn_go.png", 240, 100));
    s.root.add(backButton());
    writeScreen(root, s);
}

} // namespace

void makeEntryScreens(const std::string& root) {
    makeEntryArt(root);
    stageMapOverlay(root);
    // The bound matches the three rows of kStageSpots, so a fourth page needs a new row there
    // before this loop may grow.
    for (int page = 0; page < 3; ++page) stageMapPage(root, page);
    preparation(root);
    endless(root);
    training(root);
}

} // namespace assetgen
