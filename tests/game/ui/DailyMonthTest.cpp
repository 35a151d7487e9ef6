// A month of a player who comes back every day and takes every daily reward: the sign-ins, the
// bronze card and the three free hunts. At the end the profile holds exactly the sum of what the
// screens showed, and the milestones of the month (two fighters, the card's thirty days) were met.
#include "game/ui/QDJMLayer.h"
#include "game/ui/XBJMLayer.h"
#include "game/ui/YKJMLayer.h"

#include "game/data/GameConfigData.h"
#include "tests/game/ui/DailyFixture.h"

#include <algorithm>
#include <map>

namespace {

class DailyMonthTest : public DailyFixture {
protected:
    // What one day's claims showed, by kind of reward.
    std::map<std::uint32_t, long> shown;
    int cardClaims = 0;

    void add(const std::vector<AWardItem>& items)
    {
        for (const AWardItem& item : items) shown[item.kind] += item.amount;
    }

    // The reward the sign-in tab on show offers today: the icon and amount of the day's tile.
    void addSignInTile(int slot)
    {
        auto* icon = dynamic_cast<engine::Sprite*>(engine.findNode("qd_icon" + std::to_string(slot)));
        ASSERT_NE(icon, nullptr);
        const std::string path = icon->getTexture() ? icon->getTexture()->getPath() : "";
        const std::string amount = text("qd_amount" + std::to_string(slot));
        ASSERT_EQ(amount[0], 'x');
        static const std::map<std::string, std::uint32_t> kinds = {
            {"UI/baoS_all.png", EAWard_Stone},   {"UI/suiP_all.png", EAWard_Pieces}, {"UI/jinB_all.png", EAWard_Coin},
            {"UI/tiL_all.png", EAWard_PS},       {"UI/xunz_all.png", EAWard_Medal},  {"UI/qdjm_wd.png", EAWard_Invincibility},
            {"UI/qdjm_ms.png", EAWard_SecKill}};
        for (const auto& [file, kind] : kinds)
            if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0)
                shown[kind] += std::stol(amount.substr(1));
        // The bronze card and the fighter are no currency; the card is checked by its claims.
    }

    void signIn()
    {
        QDJMLayer* popup = open(QDJMLayer::create());
        if (popup->getShownTab() == QDTYPE_NOV) {
            addSignInTile(data->getNovDaily()->index);
            ASSERT_TRUE(engine.tapNode("an_lingQ"));
            ASSERT_TRUE(engine.tapNode("an_lingQ"));   // on to the cyclic tab
        }
        ASSERT_EQ(popup->getShownTab(), QDTYPE_CYC);
        addSignInTile(data->getCycDaily()->index % 7);
        ASSERT_TRUE(engine.tapNode("an_lingQ"));
        ASSERT_TRUE(engine.tapNode("an_lingQ"));   // both claimed: the popup goes
        engine.step();
        ASSERT_EQ(popup->getParent(), nullptr);
    }

    void bronzeCard()
    {
        YKJMLayer* popup = open(YKJMLayer::create());
        if (YKJMLayer::getbronzeCardStatus() == YKJMLayer::Claimable) {
            ASSERT_TRUE(engine.tapNode("an_yueK_0"));
            add(shownItems(rewardPopup()));
            ++cardClaims;
            dismissReward();
        }
        ASSERT_TRUE(engine.tapNode("ykjm.csb/close_all"));
        engine.step();
        ASSERT_EQ(popup->getParent(), nullptr);
    }

    void freeHunts()
    {
        XBJMLayer* popup = open(XBJMLayer::create());
        for (int hunt = 0; hunt < 3; ++hunt) {
            engine.advanceWallClock(1.5);   // a moment between draws, as a player's taps would be
            ASSERT_TRUE(engine.tapNode("an_xunB"));
            add(shownItems(rewardPopup()));
            dismissReward();
        }
        ASSERT_TRUE(engine.tapNode("an_xunB"));   // a fourth is not there
        EXPECT_EQ(rewardPopup(), nullptr);
        ASSERT_TRUE(engine.tapNode("xb.csb/close_all"));
        engine.step();
        ASSERT_EQ(popup->getParent(), nullptr);
    }
};

TEST_F(DailyMonthTest, EveryDailyRewardOfAMonthAddsUpToWhatTheScreensShowed)
{
    setDay(2026, 1, 20);   // through a month's end and February
    const Holdings start = holdings();
    const int days = 35;
    for (int day = 0; day < days; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        signIn();
        bronzeCard();
        freeHunts();
        if (HasFatalFailure()) return;
        engine.advanceWallClock(24 * 3600.0 - 4.5);
    }

    const Holdings end = holdings();
    EXPECT_EQ(end.coins, start.coins + shown[EAWard_Coin]);
    EXPECT_EQ(end.stones, start.stones + shown[EAWard_Stone]);
    EXPECT_EQ(end.medals, start.medals + shown[EAWard_Medal]);
    EXPECT_EQ(end.pieces, start.pieces + shown[EAWard_Pieces]);
    EXPECT_EQ(end.kills, start.kills + shown[EAWard_SecKill]);
    EXPECT_EQ(end.shields, start.shields + shown[EAWard_Invincibility]);
    EXPECT_EQ(end.stamina, std::min<long>(GameConfigData::kPSCap, start.stamina + shown[EAWard_PS]));
    EXPECT_EQ(end.diamonds, start.diamonds);

    // The month's milestones: the novice week's fighter, the thirtieth cyclic claim's fighter,
    // and the card paid on each of its thirty days, from the day it was granted.
    EXPECT_EQ(data->getNovDaily()->index, 7);
    EXPECT_EQ(data->getCycDaily()->index, days);
    EXPECT_GT(data->getFighter(EFighter_Second)->mCurLevel, 0);
    EXPECT_GT(data->getFighter(EFighter_Third)->mCurLevel, 0);
    EXPECT_EQ(cardClaims, 30);
    EXPECT_EQ(YKJMLayer::getbronzeCardStatus(), YKJMLayer::Finished);

    // And a restart reads the same.
    GameConfigData* restart = savedProfile();
    EXPECT_EQ(restart->getCurCoin(), end.coins);
    EXPECT_EQ(restart->getCurStone(), end.stones);
    EXPECT_EQ(restart->getCurMedal(), end.medals);
    EXPECT_EQ(restart->GetCurfighterPieces(), end.pieces);
    EXPECT_EQ(restart->getSecKill(), end.kills);
    EXPECT_EQ(restart->getInvincibility(), end.shields);
    EXPECT_EQ(restart->getCycDaily()->index, days);
    EXPECT_EQ(warnings(), 0u) << logText();
}

} // namespace
