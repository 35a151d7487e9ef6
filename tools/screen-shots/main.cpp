// screen-shots [--assets DIR] OUT_DIR: renders each result screen and shared popup headless, in the
// state a player sees it, to OUT_DIR/<name>.png, and all of them side by side to OUT_DIR/contact.png.
// The profile is a throwaway one in OUT_DIR, never the player's save.
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/media/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "game/battle/CGCGLayer.h"
#include "game/battle/CGSBLayer.h"
#include "game/battle/GameAwardShow.h"
#include "game/battle/TGSBLayer.h"
#include "game/battle/TGSLLayer.h"
#include "game/data/CalendarRecords.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/widgets/FighterLVUp.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/NewHandTip.h"
#include "game/widgets/TipTexts.h"
#include "game/widgets/TopLayer.h"

#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// main first makes the shared profile a new player's, then calls build, steps the scene and saves
// the picture, so a shot holds only what differs from that start.
struct Shot {
    // Names the PNG and the temporary save and is the caption on the contact sheet, so it must be
    // unique in the table and fit for a file name.
    const char* name;
    int frames;   // steps before the picture: long enough for the screen's animations to settle
    // Runs after initData and the director's reset, so a shot's changes to the profile belong in
    // here, ahead of creating the screen that shows them.
    std::function<Scene*()> build;
};

GameConfigData* profile() { return GameConfigData::sharedGameConfigData(); }

// A seasoned player: currencies, a few levels, the tutorial behind them.
void seasoned()
{
    GameConfigData* data = profile();
    // Adding the difference lands on a fixed amount whatever the balance was: with 500 coins it
    // adds 122956, and above 123456 it adds a negative number.
    data->addCoin(123456 - data->getCurCoin());
    data->addDiamond(880 - data->getDiamond());
    data->addCurPS(64 - data->getCurPS(), false);
    data->setNewHandStep(2);
    // At the top level: the stage-clear shots show the screen, not the level-up popup over it.
    data->getCurFighter()->mCurLevel = Fighter_LEVEL_MAX[data->getCurFighter()->type];
}

// The battle under a banner: its background is enough to judge the banner against.
Scene* overBattle(Node* banner)
{
    Scene* scene = Scene::create();
    Sprite* bg = Sprite::create("bg/hxzd_bg2.jpg");
    // Anchored at its lower left corner, the picture starts at the scene's origin and needs no
    // position.
    bg->setAnchorPoint({0, 0});
    scene->addChild(bg);
    scene->addChild(banner, 99);
    return scene;
}

Scene* overMenu(Node* popup)
{
    Scene* scene = Scene::create();
    Sprite* bg = Sprite::create("UI/zjm_bg.png");
    // The middle of the 480 by 800 picture that main renders.
    bg->setPosition(240, 400);
    scene->addChild(bg);
    // Order 10 keeps the bar above the background and below the popup at 99.
    scene->addChild(TopLayer::create(), 10, TopLayer::kTag);
    scene->addChild(popup, 99);
    return scene;
}

// The stage whose extra block fills the most reward rows.
int stageWithExtras()
{
    // Stage 0 is the answer when no stage has an extra block with a positive amount.
    int best = 0, bestRows = 0;
    for (int stage = 0; stage < GameConfigData::kLevelCount; ++stage) {
        const LevelData* level = profile()->getLevelDataByLevel(stage);
        if (!level || !level->extra) continue;
        const LevelExtra& e = *level->extra;
        // Each comparison counts as 0 or 1, so rows runs from 0 to 4: coin 500, exp 0, stone 2 and
        // medal 0 make 2.
        const int rows = (e.coin > 0) + (e.exp > 0) + (e.stone > 0) + (e.medal > 0);
        // The strict comparison keeps the earliest stage on a tie. The comma joins both
        // assignments into the one statement the if governs.
        if (rows > bestRows) best = stage, bestRows = rows;
    }
    return best;
}

// Building the table creates no screen and touches no profile: the lambdas run one at a time as
// main reaches them. A shot that doesn't call seasoned keeps the new player's profile, apart from
// what it sets itself.
std::vector<Shot> shots()
{
    return {
        {"tgsl_victory_banner", 24, [] { return overBattle(TGSLLayer::create()); }},
        {"tgsb_defeat_banner", 10, [] { return overBattle(TGSBLayer::create()); }},
        {"cgcg_stage_clear_3_stars", 90, [] { seasoned(); return CGCGLayer::createScene(stageWithExtras(), 3, 1234567); }},
        {"cgcg_stage_clear_1_star", 90, [] { seasoned(); return CGCGLayer::createScene(0, 1, 4820); }},
        {"cgcg_stage_clear_tutorial", 200, [] {
             profile()->setNewHandStep(0);
             return CGCGLayer::createScene(0, 2, 8610);
         }},
        {"cgsb_stage_failed", 10, [] { seasoned(); return CGSBLayer::createScene(); }},
        {"gameawardshow_endless", 90, [] {
             seasoned();
             return GameAwardShow::createScene(GAMETPYE_WJ, 386250, 1200, 5400, 30, 12);
         }},
        {"gameawardshow_training", 90, [] { seasoned(); return GameAwardShow::createScene(GAMETPYE_LBC, 98000, 16, 5); }},
        {"jltc_reward_four_items", 60, [] {
             seasoned();
             JLTCLayer* popup = JLTCLayer::create();
             popup->addAWardItem({EAWard_Coin, 2000}, {EAWard_Diamond, 20}, {EAWard_Stone, 5}, {EAWard_SecKill, 1});
             return overMenu(popup);
         }},
        {"jltc_reward_one_item", 60, [] {
             seasoned();
             JLTCLayer* popup = JLTCLayer::create();
             popup->addEXP(350);
             return overMenu(popup);
         }},
        {"jltc_chest_opened", 60, [] {
             seasoned();
             GKBaoXiang* chest = profile()->getGKBaoXiang(0);
             chest->ps = 30;
             chest->coin = 500;
             chest->stone = 2;
             chest->state = GKBaoXiang::Opened;
             JLTCLayer* popup = JLTCLayer::create();
             popup->addGKBaoXiang(chest);
             return overMenu(popup);
         }},
        {"fighterlvup_level_up", 60, [] {
             seasoned();
             FighterData* fighter = profile()->getCurFighter();
             // Replaces the top level that seasoned has just set, from which no level-up could be
             // shown.
             fighter->mCurLevel = 4;
             fighter->mCurEXP = getUpgradeEXPByLevel(4) + getUpgradeEXPByLevel(5) + getUpgradeEXPByLevel(6);
             return overMenu(FighterLVUp::create());
         }},
        {"toplayer_top_bar", 5, [] {
             // Repeats overMenu's steps without a popup, because overMenu here adds its popup
             // unconditionally.
             seasoned();
             Scene* scene = Scene::create();
             Sprite* bg = Sprite::create("UI/zjm_bg.png");
             bg->setPosition(240, 400);
             scene->addChild(bg);
             scene->addChild(TopLayer::create(), 10, TopLayer::kTag);
             return scene;
         }},
        {"newhandtip_tip", 300, [] {
             NewHandTip* tip = NewHandTip::create(kStageClearTip, 300, 330);
             tip->addHand({240, 160}, nullptr);
             tip->startPrint();
             return overMenu(tip);
         }},
    };
}

// files and names run in parallel, one cell per index. A picture that cannot be loaded leaves its
// cell blank; only a missing render target or a failed save returns false.
bool contactSheet(const std::vector<std::string>& files, const std::vector<std::string>& names,
                  const std::string& out)
{
    const int columns = 5, cellW = 240, cellH = 430;
    // Rounds up so that a part-filled last row still counts: 14 pictures in 5 columns give 18 / 5
    // = 3 rows, a sheet of 1200 by 1290.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    const Size size{float(columns * cellW), float(rows * cellH)};
    auto target = OffscreenRenderer::create(int(size.width), int(size.height), size);
    if (!target) return false;
    Node* sheet = Node::create();
    sheet->setContentSize(size);
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Cells fill from left to right and rows go down from the top, while y grows upwards. With
        // 3 rows, index 7 is column 2 of row 1: x = 480, top = 1290 - 430 = 860.
        const float x = float(i % columns) * cellW, top = size.height - float(i / columns) * cellH;
        Sprite* picture = Sprite::create(files[i]);
        if (!picture) continue;
        // A 480 by 800 picture shrinks to 230.4 by 384. Centred 200 below the cell's top it spans
        // 8 to 392, which leaves room for the caption at 415.
        picture->setScale(0.48f);
        picture->setPosition(x + cellW / 2.0f, top - 200);
        sheet->addChild(picture);
        LabelBMFont* caption = LabelBMFont::create(names[i], "font/shuzitongyong.fnt");
        caption->setScale(0.6f);
        caption->setPosition(x + cellW / 2.0f, top - 415);
        sheet->addChild(caption);
    }
    // The sheet has no parent to own it, so this reference keeps it alive while it is rendered;
    // the release below pairs with it.
    sheet->retain();
    target->render(*sheet, {18, 22, 34, 255});
    sheet->release();
    return target->savePng(out);
}

} // namespace

int main(int argc, char** argv)
{
    std::string assets = NG_DEFAULT_ASSET_ROOT, outDir;
    // The built-in root gives way to the environment variable, and --assets, parsed next,
    // overrides both.
    if (const char* root = std::getenv("NG_ASSET_ROOT")) assets = root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else outDir = arg;
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: %s [--assets DIR] OUT_DIR\n", argv[0]);
        return 2;
    }
    // The final 0 leaves a driver already chosen in the environment alone. It must be set before
    // SDL's video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    FileUtils::createDirectories(outDir);
    // Pictures are read back by absolute path for the contact sheet.
    if (char* absolute = realpath(outDir.c_str(), nullptr)) {
        // realpath resolves only a path that exists, hence the directory is made first. Its buffer
        // comes from malloc and is freed here; if it fails, outDir stays as given.
        outDir = absolute;
        std::free(absolute);
    }
    FileUtils::getInstance().addSearchPath(assets);
    GameConfigData* data = profile();
    Director* director = Director::getInstance();

    std::vector<std::string> files, names;
    bool ok = true;
    for (const Shot& shot : shots()) {
        // Each screen starts from a new player's profile, saved beside the pictures.
        const std::string save = outDir + "/" + shot.name + ".xml";
        // A save left by an interrupted run would otherwise be there when initData runs.
        std::remove(save.c_str());
        data->setSaveFilePath(save);
        data->initData();
        director->reset();
        director->runWithScene(shot.build());
        for (int i = 0; i < shot.frames; ++i) director->mainLoopStep();
        auto target = OffscreenRenderer::create(480, 800);
        const std::string png = outDir + "/" + shot.name + ".png";
        // The comma renders first and then tests the save, and neither happens without a target. A
        // failed shot is left out of the contact sheet and the run goes on, to end with status 1.
        if (!target || (target->renderRunningScene(), !target->savePng(png))) {
            std::fprintf(stderr, "screen-shots: cannot write %s\n", png.c_str());
            ok = false;
            continue;
        }
        std::remove(save.c_str());
        // Both lists grow together, since contactSheet pairs them by index.
        files.push_back(png);
        names.push_back(shot.name);
        std::printf("%s\n", png.c_str());
    }
    director->reset();
    const std::string sheet = outDir + "/contact.png";
    if (!contactSheet(files, names, sheet)) {
        std::fprintf(stderr, "screen-shots: cannot write %s\n", sheet.c_str());
        ok = false;
    } else {
        std::printf("%s\n", sheet.c_str());
    }
    return ok ? 0 : 1;
}
