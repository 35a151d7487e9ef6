/*
 * Drives the mech upgrade screen by tapping its nodes by name and checks the profile in memory,
 * the saved one and the labels. The fixture supplies the engine, the scene and a profile; own()
 * and setCoins() prepare that profile, and open() then puts the screen over it. A tap that is
 * accepted plays an effect first, and the power popup follows when the effect is gone. Checks made
 * straight after a tap therefore see the new profile under old labels, and the later ones wait
 * with stepUntil() or waitOutPowerPopup().
 */
#include "game/ui/JJSJLayer.h"

#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "game/support/SceneFlow.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/NewHandTip.h"
#include "tests/game/ui/UpgradeFixture.h"
#include "game/widgets/Notice.h"

#include <ostream>
#include <string>

namespace {

// One upgrade whose price is written out by hand, so the screen is checked against a plain number
// and not against a formula it may share with the game.
struct GroupCase {
    const char* name;
    int group;            // row of JJSJLayer::kGroups
    const char* button;
    const char* price;    // the price label
    int type;
    int level;
    int expectedPrice;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GroupCase. Without it a failure would print the bytes of the struct.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// Prices grow in a straight line with the level. The main weapon of fighter 0 costs 500 a level,
// so level 15 costs 15 x 500 = 7500; the rows of fighter 4 cost 1000 a level, 3000 at level 3.
// Level 15 is also the last that can be raised, as level 16 is refused in a test further down.
const GroupCase kPrices[] = {
    {"MainOfFighter0AtLevel1", 0, "an_zhuWQQH", "zt_zhuWQJB", 0, 1, 500},
    {"MainOfFighter0AtLevel15", 0, "an_zhuWQQH", "zt_zhuWQJB", 0, 15, 7500},
    {"SecondaryOfFighter4AtLevel3", 1, "an_fuWQQH", "zt_fuWQJB", 4, 3, 3000},
    {"WingmenOfFighter4AtLevel3", 2, "an_liaoJQH", "zt_liaoJJB", 4, 3, 3000},
    {"PetOfFighter4AtLevel3", 3, "an_chongWQH", "zt_chongWJB", 4, 3, 3000},
};

// Holds the helpers of both the plain and the parameterized tests.
class JJSJLayerTest : public UpgradeFixture {
protected:
    JJSJLayer* open()
    {
        JJSJLayer* layer = JJSJLayer::create();
        scene->addChild(layer);
        return layer;
    }
    // A fighter owned with every group at `level`, made current.
    FighterData* own(int type, int level)
    {
        data->setFighterUnlock(type);
        FighterData* f = data->getFighter(type);
        // Written after the unlock, so these levels replace whatever the unlock itself sets. The
        // fighter's own level, mCurLevel, is left as the unlock made it.
        f->mCurEMain = f->mCurESec = f->mCurEWM = f->mCurEBB = level;
        data->setCurFighter(type);
        return f;
    }
    // The profile only takes a change in coins, so the difference is added: with 800 held and 500
    // wanted it adds -300.
    void setCoins(int coins) { data->addCoin(coins - data->getCurCoin()); }
    // Each kGroups row holds a pointer to a member of FighterData, so ->* yields the level field
    // itself and a test can write through the reference. The fighter type and the group must both
    // be valid indices.
    int& groupLevel(int type, int group) { return data->getFighter(type)->*JJSJLayer::kGroups[group].level; }
    engine::Texture* textureOfChild(engine::Node* root, int tag)
    {
        // A missing child needs no check of its own: dynamic_cast of a null pointer gives null,
        // and the function ends in nullptr.
        engine::Node* child = root->getChildByTag(tag);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite->getTexture();
        if (auto* button = dynamic_cast<engine::ui::Button*>(child)) return button->getNormalTexture();
        return nullptr;
    }
    // The power popup has a "zt_zhanDL" label of its own, so tests pass this root to text() to
    // read the one on the screen.
    engine::Node* root() { return engine.findNode(JJSJLayer::kLayout); }
    // Whether a sprite at or below `node` draws `picture`.
    static bool showsPicture(engine::Node* node, const std::string& picture)
    {
        if (!node) return false;
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // Comparing pointers is enough because the cache hands out one texture for one path.
        if (sprite && sprite->getTexture() == engine::TextureCache::getInstance().addImage(picture)) return true;
        // Depth first, ending at the first sprite that matches.
        for (engine::Node* child : node->getChildren())
            if (showsPicture(child, picture)) return true;
        return false;
    }
};

// The fixture is not a TestWithParam, so the parameter is mixed in beside it.
class JJSJPriceTest : public JJSJLayerTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(JJSJPriceTest, ExactlyThePriceRaisesTheGroupOnceAndLeavesNoCoins)
{
    const GroupCase& c = GetParam();
    own(c.type, 1);
    // Only the tested group leaves level 1, so a label or a charge taken from another row would
    // show a different price.
    groupLevel(c.type, c.group) = c.level;
    setCoins(c.expectedPrice);
    JJSJLayer* layer = open();
    EXPECT_EQ(text(c.price), std::to_string(c.expectedPrice));

    ASSERT_TRUE(engine.tapNode(c.button));
    ASSERT_TRUE(engine.tapNode(c.button));   // during the effect: ignored
    EXPECT_TRUE(layer->isBusy());
    EXPECT_EQ(groupLevel(c.type, c.group), c.level + 1);
    EXPECT_EQ(data->getCurCoin(), 0);
    // The new level and the spent coins must have reached the save already, while the effect is
    // still playing.
    GameConfigData* saved = savedProfile();
    EXPECT_EQ(saved->getFighter(c.type)->*JJSJLayer::kGroups[c.group].level, c.level + 1);
    EXPECT_EQ(saved->getCurCoin(), 0);

    ASSERT_TRUE(waitOutPowerPopup());
    EXPECT_FALSE(layer->isBusy());
    // Checked again at the end, so a second tap that was merely put off would be caught.
    EXPECT_EQ(groupLevel(c.type, c.group), c.level + 1);
    EXPECT_EQ(warnings(), 0u) << logText();
}

// These names become part of the test names, so they may hold only letters, digits and underscores
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Groups, JJSJPriceTest, ::testing::ValuesIn(kPrices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JJSJLayerTest, AnUpgradeThatCannotHappenChangesAndShowsNothing)
{
    struct Case {
        const char* name;
        // A negative number means coins to spare: -100000 leaves 100000 above the price, so in
        // those cases money cannot be the reason for the refusal.
        int coinsShort;   // coins below the price
        int level;
        bool owned;
        const char* notice;   // what the player is told
    };
    const Case cases[] = {{"one coin short", 1, 3, true, "金币不足"}, {"at level 16", -100000, 16, true, ""},
                          {"not owned", -100000, 1, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProfile();
        FighterData* f = own(1, c.level);
        // own() has just unlocked the fighter, so this takes it back by zeroing its levels. It
        // stays the current fighter, and the price below still uses level 1 from the case.
        if (!c.owned) {
            f->mCurLevel = 0;
            f->mCurEMain = f->mCurESec = f->mCurEWM = f->mCurEBB = 0;
        }
        setCoins(EMain_Cion[1] * c.level - c.coinsShort);
        const int coins = data->getCurCoin();
        JJSJLayer* layer = open();
        ASSERT_TRUE(engine.tapNode("an_zhuWQQH"));
        EXPECT_FALSE(layer->isBusy());
        EXPECT_EQ(notice::shownText(layer), c.notice);
        // Long enough for a notice to vanish, and as many steps as the burst test allows for the
        // power popup to come up after a real upgrade.
        engine.step(120);
        EXPECT_EQ(find<ZLTSLayer>(), nullptr);
        EXPECT_EQ(data->getCurCoin(), coins);
        EXPECT_EQ(data->getFighter(1)->mCurEMain, c.owned ? c.level : 0);
        if (*c.notice) {
            EXPECT_EQ(notice::shownText(layer), "") << "gone after its moment";
        }
        // The next case opens a layer of its own, and its tap by name must not find this one.
        layer->removeFromParent();
    }
}

TEST_F(JJSJLayerTest, TheUpgradeBurstPlaysThenTheScreenShowsTheNewLevelAndThePowerPopupCountsTheRise)
{
    own(0, 1);
    setCoins(10000);
    // Taken before the upgrade, because the popup starts its count from the old power.
    const int before = data->getFighterPower(0);
    open();
    // Kept to prove at the end that the frame picture really changed with the level.
    const engine::Texture* levelOne = textureOfChild(root(), JJSJLayer::kGroups[0].frameTag);
    ASSERT_TRUE(engine.tapNode("an_zhuWQQH"));
    ASSERT_NE(engine.findNode(JJSJLayer::kUpgradeEffect), nullptr);
    EXPECT_EQ(text("zt_zhuWQGJ"), "10");   // the screen waits for the burst
    ASSERT_TRUE(engine.stepUntil([&] { return find<ZLTSLayer>() != nullptr; }, 120));
    EXPECT_EQ(engine.findNode(JJSJLayer::kUpgradeEffect), nullptr);
    EXPECT_EQ(text("zt_zhuWQGJ"), "20");
    // The next price: at level 2 the main weapon costs 2 x 500 = 1000.
    EXPECT_EQ(text("zt_zhuWQJB"), "1000");
    EXPECT_EQ(text("zt_zhanDL", root()), std::to_string(data->getFighterPower(0)));
    // The screen already shows the new power here, while the popup still stands at the old one.
    EXPECT_EQ(text("zt_zhanDL", find<ZLTSLayer>()), std::to_string(before));
    EXPECT_EQ(textureOfChild(root(), JJSJLayer::kGroups[0].frameTag),
              engine::TextureCache::getInstance().addImage("jjsj/wupk_ls1.png"));
    EXPECT_NE(textureOfChild(root(), JJSJLayer::kGroups[0].frameTag), levelOne);
    ASSERT_TRUE(waitOutPowerPopup());
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(JJSJLayerTest, StatsFollowTheStarGradeTheGemAndTheMedal)
{
    // Fighter 2 at level 10, groups 5/6/7/8, star grade 2 (x1.15), gem level 3 (60), medal level 1 (600).
    FighterData* f = own(2, 1);
    f->mCurLevel = 10;
    f->mCurEMain = 5, f->mCurESec = 6, f->mCurEWM = 7, f->mCurEBB = 8;
    // A fresh profile is at grade 0, so two calls give grade 2.
    data->setFighterStarUp();
    data->setFighterStarUp();
    data->setStoneLevel(3);
    data->setMedalLevel(1);
    open();
    // The row values are per level: attack 5 x 20 = 100 and power 5 x 300 = 1500 for the main
    // weapon, 8 x 360 = 2880 and 8 x 540 = 4320 for the pet. In the totals below, 18 is 5 + 6 + 7,
    // the three weapon levels, and 5400 is 1500 + 1800 + 2100.
    const std::pair<const char*, const char*> expected[] = {
        {"zt_zhuWQGJ", "100"},  {"zt_fuWQGJ", "120"},    {"zt_liaoJGJ", "140"},   {"zt_chongWHJ", "2880"},
        {"zt_zhuWQZDL", "1500"}, {"zt_fuWQZDL", "1800"}, {"zt_liaoJZDL", "2100"}, {"zt_chongWZDL", "4320"},
        {"zt_zhuWQJB", "5000"}, {"zt_fuWQJB", "3000"},   {"zt_liaoJJB", "3500"},  {"zt_chongWJB", "4000"},
        // 20 x 18 x 1.15 + 60; 180 x 10 x 1.15 + 600; 360 x 8 x 1.15
        {"zt_gongJL", "474"},   {"zt_shengMZ", "2670"},  {"zt_huJZ", "3312"},
        // (5400 + 1800 + 4320) x (1.15f - 1): the float difference is just under 0.15
        {"zt_zhanDL_1", "1727"}, {"zt_leiJHDZS", "100"}, {"zt_leiJHDJB", "10000"},
    };
    for (const auto& [label, value] : expected) EXPECT_EQ(text(label), value) << label;
    EXPECT_EQ(text("zt_zhanDL", root()), std::to_string(data->getFighterPower(2)));
}

TEST_F(JJSJLayerTest, ArrowsAndPortraitsShowAnotherFighterWithItsOwnArtButKeepTheCurrentOne)
{
    own(0, 1);
    JJSJLayer* layer = open();
    // One arrow goes back and wraps from fighter 0 to 4; the other goes on and wraps from 4 to 0.
    ASSERT_TRUE(engine.tapNode("jjsj_bk"));
    EXPECT_EQ(layer->getShownType(), 4);
    ASSERT_TRUE(engine.tapNode("jjsj_bk_0"));
    EXPECT_EQ(layer->getShownType(), 0);
    ASSERT_TRUE(engine.tapNode("an_role_4"));
    EXPECT_EQ(layer->getShownType(), 4);
    ASSERT_TRUE(engine.tapNode("jjsj_bk_0"));
    EXPECT_EQ(layer->getShownType(), 0);
    ASSERT_TRUE(engine.tapNode("an_role_3"));
    EXPECT_EQ(layer->getShownType(), 3);
    // Looking at another fighter must not make it the current one.
    EXPECT_EQ(data->getCurFighter()->type, EFighter_First);

    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // Picture names count from 1 and types from 0, so type 3 uses the files numbered 4.
    EXPECT_EQ(textureOfChild(root(), JJSJLayer::kGroups[0].pictureTag), cache.addImage("jjsj/zhuwq_jj4.png"));
    EXPECT_EQ(textureOfChild(root(), JJSJLayer::kGroups[3].pictureTag), cache.addImage("jjsj/chongw_jj4.png"));
    ASSERT_NE(root()->getChildByTag(JJSJLayer::kModelTag), nullptr);
    EXPECT_TRUE(showsPicture(root()->getChildByTag(JJSJLayer::kModelTag), "role/parts/role_4_body.png"));
    // The ring marks the chosen portrait, so it has to stand at that portrait plus a small fixed
    // offset.
    const engine::Vec2 ring = engine.findNode("jjsj_jinK")->getPosition();
    const engine::Vec2 portrait = engine.findNode("an_role_3")->getPosition();
    EXPECT_FLOAT_EQ(ring.x, portrait.x + 0.5f);
    EXPECT_FLOAT_EQ(ring.y, portrait.y + 4);
    // One model, one frame and one picture per row, however often the page changes.
    int models = 0;
    // The comparison adds 0 or 1. Five page changes came before this, so a model that was not
    // removed would raise the count.
    for (engine::Node* child : root()->getChildren()) models += child->getTag() == JJSJLayer::kModelTag;
    EXPECT_EQ(models, 1);
}

TEST_F(JJSJLayerTest, ALockedFighterShowsEmptyFramesAndCannotBeUpgraded)
{
    // Plenty of coins, so only the lock can stop the upgrade.
    setCoins(100000);
    open();
    ASSERT_TRUE(engine.tapNode("an_role_2"));   // never unlocked in a fresh profile
    for (const JJSJLayer::Group& group : JJSJLayer::kGroups)
        EXPECT_EQ(textureOfChild(root(), group.frameTag), engine::TextureCache::getInstance().addImage("jjsj/wupk_p1.png"));
    EXPECT_EQ(text("zt_zhuWQJB"), "0");
    ASSERT_TRUE(engine.tapNode("an_zhuWQQH"));
    engine.step(120);
    EXPECT_EQ(data->getCurCoin(), 100000);
    EXPECT_EQ(find<ZLTSLayer>(), nullptr);
}

TEST_F(JJSJLayerTest, BackReturnsToTheMainMenu)
{
    bool menu = false;
    // The lambda refers to a local variable, so the registration must be cleared before the test
    // returns.
    SceneFlow::registerScreen(FlowScreen::MainMenu, [&] {
        menu = true;
        return engine::Scene::create();
    });
    open();
    ASSERT_TRUE(engine.tapNode("back_all"));
    engine.step();
    EXPECT_TRUE(menu);
    SceneFlow::clear();
}

TEST_F(JJSJLayerTest, TheTutorialHandUpgradesTheMainWeaponAndTheTutorialEndsWithItsReward)
{
    own(0, 1);
    // Exactly the price at level 1, so the upgrade leaves 0 and the 5888 at the end is the reward
    // alone.
    setCoins(500);
    // Set before open(), since the tip is expected as soon as the screen is up.
    data->setNewHandStep(1);
    open();
    NewHandTip* tip = find<NewHandTip>();
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->getHand(), nullptr);
    ASSERT_TRUE(engine.stepUntil([&] { return tip->getHand()->isVisible(); }, 600));
    // Tapped where the hand stands, as a player would; {0, 0} is the hand's anchor point turned
    // into world coordinates.
    engine.tap(tip->getHand()->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(find<NewHandTip>(), nullptr);
    EXPECT_EQ(data->getFighter(0)->mCurEMain, 2);
    EXPECT_EQ(data->getCurCoin(), 0);
    ASSERT_TRUE(waitOutPowerPopup());
    EXPECT_EQ(data->getNewHandStep(), 2);
    EXPECT_EQ(data->getCurCoin(), 5888);
    ASSERT_NE(find<JLTCLayer>(), nullptr);
    EXPECT_EQ(warnings(), 0u) << logText();
}

} // namespace
