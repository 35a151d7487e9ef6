// Every daily and reward popup opens on a new player's profile and on a seasoned one with every
// widget and picture it looks for.
#include "game/ui/QDJMLayer.h"
#include "game/ui/RWJMLayer.h"
#include "game/ui/XBJMLayer.h"
#include "game/ui/XYJLScene.h"
#include "game/ui/XYJTCLayer.h"
#include "game/ui/YHBJLayer.h"
#include "game/ui/YKJMLayer.h"
#include "game/ui/ZSXYLayer.h"

#include "game/data/GameConfigData.h"
#include "tests/game/ui/DailyFixture.h"

#include <functional>

namespace {

// One row of the table: the label that appears in the trace when an expectation fails, and a
// builder that returns the popup as a plain node.
struct Popup {
    const char* name;
    std::function<engine::Node*()> build;
};

// The rows hold builders, not popups, because the table is initialised before any test runs. Each
// popup is built inside the loop and so reads the profile as it stands at that moment.
const Popup kPopups[] = {
    {"sign-in", [] { return QDJMLayer::create(); }},
    {"sign-in due", [] { QDJMLayer* p = QDJMLayer::create(); p->hideClose(); return p; }},
    {"tasks", [] { return RWJMLayer::create(); }},
    {"treasure hunt", [] { return XBJMLayer::create(); }},
    {"nebula rewards", [] { return XYJLScene::create(); }},
    {"nebula chest", [] { return XYJTCLayer::create(0); }},
    {"wishing", [] { return ZSXYLayer::create(); }},
    {"diamond shop", [] { return YHBJLayer::create(); }},
    {"bronze card", [] { return YKJMLayer::create(); }},
};

class DailyPopupsShowTest : public DailyFixture {
protected:
    // Seasoned: forty stages cleared, the novice week done, some chests and goods claimed today.
    void seasonedProfile()
    {
        richProfile();
        // Neither the star setter nor the unlock call takes a stage number, so setCurLevel has to
        // select the stage first. Stages 0 to 39 get three stars each, with one unlock call per
        // stage.
        for (int stage = 0; stage < 40; ++stage) {
            data->setCurLevel(stage);
            data->setCurLevelStar(3);
            data->setMaxUnLockLevel();
        }
        // The cycle entry carries 3 and 5, the same numbers that setMonth and setDay receive
        // below, while the novice and card entries carry 3 and 4.
        Daily novice{3, 4, 7}, cycle{3, 5, 12}, card{3, 4, 20};
        data->setNovDaily(&novice);
        data->setCycDaily(&cycle);
        data->setBronzeCardDaily(&card);
        data->ReNewNebulaAward();
        data->getNebulaAward(1)->taken = true;
        data->setMonth(3);
        data->setDay(5);
        data->setLimitPurchase(1, 0, 1, 0, 0);
        data->setCurDiamondGradeLevell(2);
    }
};

TEST_F(DailyPopupsShowTest, EveryPopupFindsAllItLooksForOnANewAndASeasonedProfile)
{
    // The new profile has to come first: seasonedProfile changes the shared profile and nothing
    // resets it between the two rounds.
    for (bool seasoned : {false, true}) {
        if (seasoned) seasonedProfile();
        for (const Popup& popup : kPopups) {
            SCOPED_TRACE(std::string(popup.name) + (seasoned ? ", seasoned" : ", new"));
            // Clearing here ties the warning count below to a single popup, so a failure names the
            // right row.
            engine.clearLog();
            engine::Node* layer = popup.build();
            ASSERT_NE(layer, nullptr);
            scene->addChild(layer, 99);
            // The count is read after forty steps, so it covers pictures and widgets looked up
            // during the popup's first frames as well as those looked up while building.
            engine.step(40);
            EXPECT_EQ(warnings(), 0u) << logText();
            layer->removeFromParent();
            engine.step();
        }
    }
}

} // namespace
