/*
 * Shows the current stage before battle, with its figure, stars, conditions and rewards, and leads
 * on to the battle or back to the stage map. init opens the layout, binds its widgets to members,
 * fills them from the shared GameConfigData and adds a tip during the first tutorial step. Bound
 * pointers may be null, which the small setText and hide helpers absorb. The start button spends
 * stamina and writes the data before the scene changes, while the tutorial tip goes straight to
 * loading the battle.
 */
#include "game/ui/GKZBLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/SceneFlow.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/data/GameTexts.h"
#include "game/ui/EntryTexts.h"
#include "game/widgets/NewHandTip.h"
#include "game/widgets/Notice.h"
#include "game/widgets/TopBarScreen.h"
#include "game/support/Texts.h"
#include "game/ui/ShownTexts.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const engine::Vec2 kShowPiecePosition{240, 620};
constexpr const char* kExpIcon = "UI/jingY_all.png";
constexpr const char* kStoneIcon = "UI/zuanS_all.png";
constexpr const char* kMedalIcon = "UI/xunZ_all.png";
constexpr const char* kNoDropFont = "font/shuzi_4.fnt";
constexpr float kTipBoxHeight = 80;
constexpr float kTipTextHeight = 110;
const engine::Vec2 kTipHand{240, 150};

// Which star images stay visible for 0-3 stars: the layout draws one star of three sizes per slot.
constexpr bool kStarShown[4][GKZBLayer::kStarImages] = {
    {false, false, false, false, false, false},
    {true, true, false, true, false, false},
    {true, true, true, true, true, false},
    {true, true, true, true, true, true},
};

// The format must take exactly one int, which also holds for translated texts passed in as
// formats: each has to keep its single %d. Results longer than 31 characters are cut.
std::string number(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void setText(engine::ui::TextBMFont* label, const std::string& text)
{
    if (label) label->setString(text);
}

void hide(engine::Node* node)
{
    if (node) node->setVisible(false);
}

} // namespace

GKZBLayer* GKZBLayer::create() { return engine::createAutoreleased<GKZBLayer>(); }

engine::Scene* GKZBLayer::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    // If no layer comes back, the scene is still returned, only empty.
    if (GKZBLayer* layer = GKZBLayer::create()) scene->addChild(layer);
    return scene;
}

// Looks the answer up in the table, where each further star keeps the images of the one before.
// One star shows images 0, 1 and 3, two stars add 2 and 4, three add 5. Values outside the table
// count as hidden, so a bad star count shows no stars instead of reading past the array.
bool GKZBLayer::isStarImageShown(int stars, int image)
{
    if (stars < 0 || stars > 3 || image < 0 || image >= kStarImages) return false;
    return kStarShown[stars][image];
}

bool GKZBLayer::init()
{
    if (!Layer::init()) return false;
    // The order matters from here: binding searches _root, initData writes to the bound widgets,
    // and the tip looks up the start button in _root.
    _root = topbarscreen::open(this, kLayout);
    bindWidgets();
    initData();
    addTutorialTip();
    return true;
}

void GKZBLayer::bindWidgets()
{
    using engine::ui::bindWidget;
    using engine::ui::ImageView;
    using engine::ui::TextBMFont;
    engine::ui::bindButton(_root, "back_all", [this](engine::Ref* s) { GoBackCallback(s); });
    engine::ui::bindButton(_root, "an_chuJ", [this](engine::Ref* s) { StartGame(s); });
    _showName = bindWidget<TextBMFont>(_root, "zt_bossM");
    _chapterName = bindWidget<TextBMFont>(_root, "zt_zhangJM");
    _stageLabel = bindWidget<TextBMFont>(_root, "zt_guanQS");
    for (int i = 0; i < kStarImages; ++i) _stars[i] = bindWidget<ImageView>(_root, "kj_jinX_" + std::to_string(i));
    _lifeCondition = bindWidget<TextBMFont>(_root, "zt_xueLTJ");
    _scoreCondition = bindWidget<TextBMFont>(_root, "zt_fenSTJ");
    _coins = bindWidget<TextBMFont>(_root, "zt_jinB");
    _exp = bindWidget<TextBMFont>(_root, "zt_jingY");
    for (int slot = 0; slot < 2; ++slot) {
        _extraIcon[slot] = bindWidget<ImageView>(_root, "kj_eWDL_" + std::to_string(slot));
        // The sign names run two ahead of the slot, so slot 0 binds x_2 and slot 1 binds x_3,
        // while the icon and amount use the slot number itself.
        _extraSign[slot] = bindWidget<TextBMFont>(_root, "x_" + std::to_string(slot + 2));
        _extraAmount[slot] = bindWidget<TextBMFont>(_root, "zt_eWDL_" + std::to_string(slot));
    }
    _staminaLow = bindWidget<ImageView>(_root, "kj_tiLBZ");
}

void GKZBLayer::initData()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // After the last stage's "next stage" the current level stands one past the end, for the last
    // stage.
    const int stage = data->getCurStage();
    const int stars = data->getCurLevelStar();
    // May be null, in which case the name and the reward labels keep what the layout shows.
    const LevelData* level = data->getLevelDataByLevel(stage);

    addShowPiece(stage);
    if (level) setText(_showName, shown::bossName(*level));
    // Integer division turns the stage into a chapter index: stages 0 to 8 give 0, stages 9 to 17
    // give 1.
    setText(_chapterName, NG_TEXT_AT(BigCheckPoint_Name, stage / 9));
    setText(_stageLabel, number(NG_TEXT(kStageLabelFormat).c_str(), stage % 9));
    for (int i = 0; i < kStarImages; ++i)
        if (_stars[i]) _stars[i]->setVisible(isStarImageShown(stars, i));

    if (const StarScore* need = data->getCurLevelStarScore()) {
        // The ratio is a fraction, shown as a whole percentage with the rest cut off: 0.5 reads
        // 50%.
        setText(_lifeCondition, number("%d%%", static_cast<int>(need->lifeRatio * 100)));
        setText(_scoreCondition, number("%d", need->score));
    }
    if (level) {
        setText(_coins, number("%d", level->coin));
        setText(_exp, number("%d", level->exp));
    }
    showExtraDrop(stage);
    // Hidden at the start because the notice is only wanted once StartGame finds too little
    // stamina.
    hide(_staminaLow);
}

void GKZBLayer::addShowPiece(int stage)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    const LevelData* level = data->getLevelDataByLevel(stage);
    if (!level) return;
    std::string file = level->showfile;
    // An end before the start marks the range as unset, which the test at the bottom turns into
    // playing the whole timeline.
    FrameRange loop{0, -1};   // from frame 0 to the timeline's end
    if (level->boss) {
        // A boss with an entry replaces both the file and the loop. Without an entry the level's
        // own showfile stays, played in full.
        if (const BossFileAndAni* entry = data->getBossFileAndAni(level->boss->index)) {
            file = entry->file;
            loop = entry->idle;
        }
    }
    if (file.empty()) return;
    engine::Node* piece = engine::LayoutReader::createNode(file);
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    piece->setPosition(kShowPiecePosition);
    _root->addChild(piece, 0, "showPiece");
    piece->runAction(timeline);
    // A range of a single frame, with start equal to end, still counts as set.
    if (loop.end >= loop.start) timeline->gotoFrameAndPlay(loop.start, loop.end, true);
    else timeline->gotoFrameAndPlay(0, true);
}

void GKZBLayer::showExtraDrop(int stage)
{
    const LevelData* level = GameConfigData::sharedGameConfigData()->getLevelDataByLevel(stage);
    const LevelExtra* extra = level ? level->extra : nullptr;
    // Taken both when the level is unknown and when it has no extra drop. Both slots are cleared
    // and one text stands where the first slot's sign was.
    if (!extra) {
        for (int slot = 0; slot < 2; ++slot) {
            hide(_extraIcon[slot]);
            hide(_extraSign[slot]);
            hide(_extraAmount[slot]);
        }
        engine::ui::TextBMFont* none =
            engine::ui::TextBMFont::create(NG_TEXT(kNoExtraDrop), kNoDropFont);
        if (!none) return;
        none->setName("noExtraDrop");
        if (_extraSign[0]) none->setPosition(_extraSign[0]->getPosition());
        _root->addChild(none, 1);
        return;
    }
    setText(_extraAmount[0], number("%d", extra->coin));
    // The second slot shows the first of experience, gems and medals the stage gives.
    const char* icon = nullptr;
    int amount = 0;
    // The order of the tests is the priority, and only one reward is shown: with no experience, 3
    // gems and 2 medals, the slot reads 3 with the gem icon and the medals go unmentioned.
    if (extra->exp >= 1) {
        icon = kExpIcon;
        amount = extra->exp;
    } else if (extra->stone > 0) {
        icon = kStoneIcon;
        amount = extra->stone;
    } else if (extra->medal > 0) {
        icon = kMedalIcon;
        amount = extra->medal;
    }
    if (!icon) return;
    if (_extraIcon[1]) _extraIcon[1]->loadTexture(icon);
    setText(_extraAmount[1], number("%d", amount));
}

void GKZBLayer::addTutorialTip()
{
    // Any step other than 0 gets no tip, so the normal start button with its stamina cost applies.
    if (GameConfigData::sharedGameConfigData()->getNewHandStep() != 0) return;
    NewHandTip* tip =
        NewHandTip::create(std::vector<std::string>{NG_TEXT(kPreparationTip), NG_TEXT(kPreparationGoTip)}, kTipBoxHeight, kTipTextHeight);
    if (!tip) return;
    // The tutorial's first battle is on the house: no stamina is spent.
    tip->addHand(kTipHand, [](engine::Ref*) { SceneFlow::replaceWith(FlowScreen::LoadingToBattle); },
                 engine::ui::bindWidget<engine::Node>(_root, "an_chuJ"));
    tip->startPrint();
    addChild(tip, 99);
}

void GKZBLayer::StartGame(engine::Ref*)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The check and the payment are one call, so the stamina is already taken when it answers
    // Done. Any other outcome keeps the player on this screen.
    if (progression::spendBattleStamina(*data) != progression::Outcome::Done) {
        // Nothing is spent; the notice says why nothing happened.
        notice::flash(_staminaLow);
        return;
    }
    // Has to follow the payment, so that the written data includes the stamina spent, and comes
    // before the scene is replaced.
    data->writeData();
    SceneFlow::replaceWith(FlowScreen::LoadingToBattle);
}

void GKZBLayer::GoBackCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::LoadingToStageMap); }
