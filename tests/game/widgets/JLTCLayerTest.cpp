/*
 * Fills the reward popup with items or a chest and checks where they stand, what the profile gains
 * and what the OK button does. Adding an item both shows it and credits and saves it at once, so
 * the credit tests never tap OK. A chest is credited only while its state is Earned and then
 * becomes Opened, though it can be shown again. OK runs either the action given with the items or
 * a default one, which refreshes the opener, may add the level-up popup to it and closes.
 */
#include "game/widgets/JLTCLayer.h"

#include "engine/media/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "game/data/CalendarRecords.h"
#include "game/data/FighterData.h"
#include "game/widgets/FighterLVUp.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include <algorithm>
#include <vector>

namespace {

// The amount stays empty at first and is filled in by a second pass in items().
struct Shown {
    float x, y;
    std::string amount;
};

// The items a popup shows, in the order added: icon positions and amount labels.
std::vector<Shown> items(JLTCLayer* popup)
{
    // The popup's contents are children of ROOT, so their order there is the order in which they
    // were added.
    engine::Node* root = popup->getChildByName("ROOT");
    std::vector<Shown> out;
    std::vector<std::string> amounts;
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == "award_icon") out.push_back({child->getPositionX(), child->getPositionY(), ""});
        if (child->getName() == "award_amount")
            amounts.push_back(static_cast<engine::LabelBMFont*>(child)->getString());
    }
    // Icons and labels are separate siblings with no link between them, so the first icon is
    // paired with the first label and so on. An icon left without a label keeps an empty amount.
    for (std::size_t i = 0; i < out.size() && i < amounts.size(); ++i) out[i].amount = amounts[i];
    return out;
}

class JLTCLayerTest : public ScreenTestFixture {
protected:
    // The popup enters the scene before it gets its items, and it stays there until a test removes
    // or closes it.
    JLTCLayer* open()
    {
        JLTCLayer* popup = JLTCLayer::create();
        scene->addChild(popup, 99);
        return popup;
    }
};

TEST_F(JLTCLayerTest, OneToFourItemsStandInTheirSlots)
{
    const AWardItem coin{EAWard_Coin, 1};
    // Each row is centred on x = 240, with gaps of 160 for two items, 110 for three and 90 for
    // four: 105, 195, 285 and 375 average 240.
    const std::vector<std::vector<float>> expected = {{240}, {160, 320}, {130, 240, 350}, {105, 195, 285, 375}};
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(std::to_string(count) + " items");
        JLTCLayer* popup = open();
        // Each count has its own overload, so the calls are written out instead of looped.
        switch (count) {
        case 1: popup->addAWardItem(coin); break;
        case 2: popup->addAWardItem(coin, coin); break;
        case 3: popup->addAWardItem(coin, coin, coin); break;
        default: popup->addAWardItem(coin, coin, coin, coin); break;
        }
        const std::vector<Shown> shown = items(popup);
        // Stops the test on a wrong count, since the loop below would otherwise read past the end
        // of the expected row.
        ASSERT_EQ(shown.size(), expected[count - 1].size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FLOAT_EQ(shown[i].x, expected[count - 1][i]);
            EXPECT_FLOAT_EQ(shown[i].y, 440);
            EXPECT_EQ(shown[i].amount, "x1");
        }
        popup->removeFromParent();
    }
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(JLTCLayerTest, EveryKindIsCreditedAndSavedWhileTheItemsAreShown)
{
    // Leaves room for the 5 points credited below, in case the profile starts with full stamina.
    data->addCurPS(-50, false);
    const int coins = data->getCurCoin(), diamonds = data->getDiamond(), stones = data->getCurStone();
    const int medals = data->getCurMedal(), stamina = data->getCurPS(), exp = data->getCurFighter()->mCurEXP;
    const int pieces = data->GetCurfighterPieces(), kills = data->getSecKill(), shields = data->getInvincibility();
    // A call takes up to four items, so the nine known kinds are spread over three popups. The
    // last one also carries an unknown kind, which must not disturb the others.
    open()->addAWardItem({EAWard_Coin, 100}, {EAWard_Diamond, 7}, {EAWard_Stone, 3}, {EAWard_Medal, 4});
    open()->addAWardItem({EAWard_PS, 5}, {EAWard_EXP, 6}, {EAWard_Pieces, 8});
    open()->addAWardItem({EAWard_SecKill, 2}, {EAWard_Invincibility, 1}, {42, 999});
    GameConfigData* saved = savedProfile();
    // The live and the saved profile have to meet the same numbers, so a credit that was never
    // written out fails here.
    for (GameConfigData* profile : {data, saved}) {
        EXPECT_EQ(profile->getCurCoin(), coins + 100);
        EXPECT_EQ(profile->getDiamond(), diamonds + 7);
        EXPECT_EQ(profile->getCurStone(), stones + 3);
        EXPECT_EQ(profile->getCurMedal(), medals + 4);
        EXPECT_EQ(profile->getCurPS(), stamina + 5);
        EXPECT_EQ(profile->getCurFighter()->mCurEXP, exp + 6);
        EXPECT_EQ(profile->GetCurfighterPieces(), pieces + 8);
        EXPECT_EQ(profile->getSecKill(), kills + 2);
        EXPECT_EQ(profile->getInvincibility(), shields + 1);
    }
}

TEST_F(JLTCLayerTest, AnUnknownKindShowsNothingAndCreditsNothing)
{
    const int coins = data->getCurCoin();
    JLTCLayer* popup = open();
    popup->addAWardItem({EAWard_Coin, 10}, {9, 500});
    const std::vector<Shown> shown = items(popup);
    ASSERT_EQ(shown.size(), 1u);
    // The unknown item is not drawn but still counts for the layout: the coin stands at 160, the
    // first of two slots, and not at 240 as a single item would.
    EXPECT_FLOAT_EQ(shown[0].x, 160);
    EXPECT_EQ(data->getCurCoin(), coins + 10);
}

TEST_F(JLTCLayerTest, AChestIsShownAlwaysAndCreditedOnce)
{
    // The chest belongs to the profile, so its new state can be read back from the saved copy
    // further down.
    GKBaoXiang* chest = data->getGKBaoXiang(0);
    ASSERT_NE(chest, nullptr);
    chest->ps = 30;
    chest->coin = 500;
    chest->stone = 2;
    // Amounts of 0 get no icon, which leaves three items for this chest: coins, stamina and gems.
    chest->medal = 0;
    chest->pieces = 0;
    // The chest pays only in this state; the second popup below finds it Opened and credits
    // nothing.
    chest->state = GKBaoXiang::Earned;
    // Makes room for the chest's 30 points of stamina.
    data->addCurPS(-40, false);
    const int coins = data->getCurCoin(), stamina = data->getCurPS(), stones = data->getCurStone();

    JLTCLayer* first = open();
    first->addGKBaoXiang(chest);
    std::vector<Shown> shown = items(first);
    ASSERT_EQ(shown.size(), 3u);
    // The items come in the order coins, stamina, gems, but each has a fixed slot, so the
    // positions do not run from left to right.
    EXPECT_FLOAT_EQ(shown[0].x, 350);   // coins
    EXPECT_FLOAT_EQ(shown[1].x, 130);   // stamina
    EXPECT_FLOAT_EQ(shown[2].x, 240);   // gems
    EXPECT_EQ(chest->state, GKBaoXiang::Opened);
    EXPECT_EQ(data->getCurCoin(), coins + 500);
    EXPECT_EQ(data->getCurPS(), stamina + 30);
    EXPECT_EQ(data->getCurStone(), stones + 2);
    // The child GXHD is present when the chest is credited and absent when an opened chest is
    // shown again.
    EXPECT_NE(first->getChildByName("ROOT")->getChildByName("GXHD"), nullptr);
    EXPECT_EQ(savedProfile()->getGKBaoXiang(0)->state, GKBaoXiang::Opened);

    JLTCLayer* again = open();
    // The same chest again: the three items appear as before while coins and stamina keep their
    // values from the first popup.
    again->addGKBaoXiang(chest);
    EXPECT_EQ(items(again).size(), 3u);
    EXPECT_EQ(data->getCurCoin(), coins + 500);
    EXPECT_EQ(data->getCurPS(), stamina + 30);
    engine::Node* root = again->getChildByName("ROOT");
    EXPECT_EQ(root->getChildByName("GXHD"), nullptr);
    EXPECT_NE(root->getChildByTag(101), nullptr);   // the static "chest reward" header
}

TEST_F(JLTCLayerTest, GemsAndMedalsOfAChestShareTheMiddleSlotMedalOnTop)
{
    GKBaoXiang* chest = data->getGKBaoXiang(3);
    *chest = GKBaoXiang{};
    // The assignment above replaced every field, the index included, so it has to be given back.
    chest->index = 3;
    chest->stone = 5;
    chest->medal = 6;
    chest->state = GKBaoXiang::Earned;
    JLTCLayer* popup = open();
    popup->addGKBaoXiang(chest);
    const std::vector<Shown> shown = items(popup);
    ASSERT_EQ(shown.size(), 2u);
    // Both icons get the same x, so what the player sees on top depends only on the order in which
    // they were added.
    EXPECT_FLOAT_EQ(shown[0].x, 240);
    EXPECT_FLOAT_EQ(shown[1].x, 240);
    EXPECT_EQ(shown[1].amount, "x6");   // added last, drawn last
}

TEST_F(JLTCLayerTest, DefaultOkOffersTheLevelUpWhenDueRefreshesTheOpenerAndCloses)
{
    struct Case {
        const char* name;
        int level;
        bool due;
    };
    for (const Case& c : {Case{"enough experience", 1, true}, Case{"at the maximum level", 30, false}}) {
        SCOPED_TRACE(c.name);
        freshProfile();
        FighterData* fighter = data->getCurFighter();
        fighter->mCurLevel = c.level;
        // Both cases have one point more than they need, so only the level decides whether a
        // level-up is offered.
        fighter->mCurEXP = getUpgradeEXPByLevel(c.level) + 1;
        // A node of its own takes the place of the screen that opened the popup, because the
        // level-up popup is expected among the children of the popup's parent.
        engine::Node* opener = engine::Node::create();
        scene->addChild(opener);
        JLTCLayer* popup = JLTCLayer::create();
        int refreshed = 0;
        popup->setRefresh([&] { ++refreshed; });
        // The popup is filled before it has a parent here, the other way round from open(), so
        // both orders are covered.
        popup->addCoin(1);
        opener->addChild(popup, 99);
        ASSERT_TRUE(engine.tapNode("an_queR"));
        engine.step();
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(engine.findNode("ROOT"), nullptr);   // closed
        bool levelUp = false;
        // Only the opener's direct children are searched. A level-up popup attached anywhere else
        // would not count.
        for (engine::Node* child : opener->getChildren()) levelUp |= dynamic_cast<FighterLVUp*>(child) != nullptr;
        EXPECT_EQ(levelUp, c.due);
        // Takes a level-up popup with it, so the next case starts with a clear scene.
        opener->removeFromParent();
    }
}

TEST_F(JLTCLayerTest, AGivenOkActionReplacesTheDefault)
{
    JLTCLayer* popup = open();
    int taps = 0;
    // With an action of its own the popup does not close by itself, so the action has to call
    // close().
    popup->addAWardItem({EAWard_Diamond, 3}, [&](engine::Ref*) {
        ++taps;
        popup->close();
    });
    ASSERT_TRUE(engine.tapNode("an_queR"));
    // Checked before any frame is stepped: the action runs within the tap, while the check that
    // the popup has gone waits for a frame.
    EXPECT_EQ(taps, 1);
    engine.step();
    EXPECT_EQ(engine.findNode("ROOT"), nullptr);
}

} // namespace
