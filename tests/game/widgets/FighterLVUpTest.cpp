/*
 * Checks the level-up popup, whose creation does the real work: it spends the experience on
 * levels, adds coins and diamonds, and saves. Tests therefore set up the current fighter first,
 * note the balances, and only then create the popup or ask `showIfDue` for it. The checks cover
 * the popup's labels, the saved profile, a top bar already on screen, the portrait, closing, and
 * the condition under which the popup is due.
 */
#include "game/widgets/FighterLVUp.h"

#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Text.h"
#include "game/data/FighterData.h"
#include "game/widgets/TopBarScreen.h"
#include "game/widgets/TopLayer.h"
#include "engine/scene/Layer.h"
#include "tests/game/widgets/ScreenTestFixture.h"

namespace {

// An absent label, or one of another type, gives a marker text, so the comparison fails readably
// instead of crashing on null.
std::string text(engine::HeadlessEngine& engine, const std::string& name)
{
    auto* label = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode(name));
    return label ? label->getString() : "<missing>";
}

class FighterLVUpTest : public ScreenTestFixture {
protected:
    // Experience for exactly `levels` levels from `level`.
    void giveExperienceFor(int level, int levels)
    {
        FighterData* fighter = data->getCurFighter();
        fighter->mCurLevel = level;
        fighter->mCurEXP = 0;
        // Sums the need of each level passed through. From level 4 for 3 levels it adds the needs
        // of 4, 5 and 6, which ends at level 7 with nothing left over.
        for (int l = level; l < level + levels; ++l) fighter->mCurEXP += getUpgradeEXPByLevel(l);
    }
};

TEST_F(FighterLVUpTest, AppliesEveryPaidLevelGrantsItsRewardsAndSaves)
{
    giveExperienceFor(4, 3);
    const int coins = data->getCurCoin(), diamonds = data->getDiamond();
    const int mp = Fighter_MP[data->getCurFighter()->type];
    scene->addChild(FighterLVUp::create(), 99);
    EXPECT_EQ(data->getCurFighter()->mCurLevel, 7);
    // Each level gained brings 1000 coins and 10 diamonds, so the three levels make 3000 and 30.
    EXPECT_EQ(data->getCurCoin(), coins + 3000);
    EXPECT_EQ(data->getDiamond(), diamonds + 30);
    EXPECT_EQ(text(engine, "zt_dengJ"), "+7");
    // The life, score and power labels follow the level reached, 7, while the coin and diamond
    // labels show what the 3 gained levels paid.
    EXPECT_EQ(text(engine, "zt_shengM"), "+" + std::to_string(mp * 7));
    EXPECT_EQ(text(engine, "zt_fenS"), "+7%");
    EXPECT_EQ(text(engine, "zt_zhanDL"), "+" + std::to_string(mp * 7));
    EXPECT_EQ(text(engine, "zt_jinB"), "+3000");
    EXPECT_EQ(text(engine, "zt_zuanS"), "+30");
    GameConfigData* saved = savedProfile();
    EXPECT_EQ(saved->getCurFighter()->mCurLevel, 7);
    EXPECT_EQ(saved->getCurCoin(), coins + 3000);
    EXPECT_EQ(warnings(), 0u) << logText();
}

// The stage-clear screen opens it over its own top bar: the bar shows the booked coins at once.
TEST_F(FighterLVUpTest, TheTopBarBehindShowsTheBookedRewardsAtOnce)
{
    engine::Layer* screen = engine::Layer::create();
    topbarscreen::open(screen, "cgcg.csb");
    scene->addChild(screen);
    auto* bar = dynamic_cast<TopLayer*>(screen->getChildByTag(TopLayer::kTag));
    ASSERT_NE(bar, nullptr);
    // Searches below the bar only, because the level-up popup has labels with the same names, and
    // a search of the whole scene could return its "+2000" instead.
    auto label = [&](const char* name) {
        auto* l = dynamic_cast<engine::ui::TextBMFont*>(engine::HeadlessEngine::findNode(bar, name));
        return l ? l->getString() : "<missing>";
    };
    giveExperienceFor(4, 2);
    const int coins = data->getCurCoin(), diamonds = data->getDiamond();
    ASSERT_EQ(label("zt_jinB"), std::to_string(coins));
    ASSERT_NE(FighterLVUp::showIfDue(screen), nullptr);
    // No frame is stepped after the popup opens, so the bar has to be refreshed during the call
    // itself.
    EXPECT_EQ(label("zt_jinB"), std::to_string(coins + 2000));
    EXPECT_EQ(label("zt_zuanS"), std::to_string(diamonds + 20));
}

TEST_F(FighterLVUpTest, ShowsTheFighterThatGrew)
{
    data->setFighterUnlock(3);
    // Selected before the experience is given, since the helper writes to whichever fighter is
    // current.
    data->setCurFighter(3);
    giveExperienceFor(1, 1);
    scene->addChild(FighterLVUp::create(), 99);
    auto* portrait = dynamic_cast<engine::Sprite*>(engine.findNode("jjsj2_craft"));
    ASSERT_NE(portrait, nullptr);
    // The cache returns the same texture for the same path, so comparing pointers identifies the
    // picture. Picture numbers start at 1, so fighter 3 has number 4.
    EXPECT_EQ(portrait->getTexture(), engine::TextureCache::getInstance().addImage("UI/zjm_jj4.png"));
    EXPECT_EQ(data->getCurFighter()->mCurLevel, 2);
}

TEST_F(FighterLVUpTest, ClosingChangesNothing)
{
    giveExperienceFor(2, 1);
    scene->addChild(FighterLVUp::create(), 99);
    // Read after the popup is created, because opening it has already changed coins and level;
    // only the effect of closing is measured.
    const int coins = data->getCurCoin(), level = data->getCurFighter()->mCurLevel;
    ASSERT_TRUE(engine.tapNode("an_queD"));
    engine.step();
    EXPECT_EQ(engine.findNode("zt_dengJ"), nullptr);
    EXPECT_EQ(data->getCurCoin(), coins);
    EXPECT_EQ(data->getCurFighter()->mCurLevel, level);
}

TEST_F(FighterLVUpTest, IsDueOnlyBelowTheMaximumWithTheExperienceForTheNextLevel)
{
    struct Case {
        int level;
        int expOverNeed;   // experience minus what the next level needs
        bool due;
    };
    const int max = Fighter_LEVEL_MAX[data->getCurFighter()->type];
    // Covers both sides of each limit: exactly enough is due and one short is not, while the last
    // level below the maximum is due and the maximum is not, even with 1000 to spare.
    for (const Case& c : {Case{1, 0, true}, Case{1, -1, false}, Case{max - 1, 0, true}, Case{max, 1000, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " exp " + std::to_string(c.expOverNeed));
        data->getCurFighter()->mCurLevel = c.level;
        data->getCurFighter()->mCurEXP = getUpgradeEXPByLevel(c.level) + c.expOverNeed;
        // Asked before `showIfDue`, which applies the levels when it opens the popup and so
        // changes the answer. For the same reason each case sets level and experience anew.
        EXPECT_EQ(FighterLVUp::isLevelUpDue(), c.due);
        EXPECT_EQ(FighterLVUp::showIfDue(scene) != nullptr, c.due);
    }
}

} // namespace
