/*
 * Drives a top bar in a headless scene: each test adds a bar, then reads its labels by node name
 * or taps its buttons. Expected numbers come from the shared data store, so a test changes the
 * store, asks for a refresh or lets the timer tick, and compares. The shop opener is static on the
 * bar's class and outlives any one bar.
 */
#include "game/widgets/TopLayer.h"

#include "engine/scene/Layer.h"
#include "engine/ui/Text.h"
#include "tests/game/widgets/ScreenTestFixture.h"

namespace {

// A node that is absent or of another type gives "<missing>", so the expectation fails with a
// readable value.
std::string text(engine::HeadlessEngine& engine, const std::string& name)
{
    auto* label = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode(name));
    return label ? label->getString() : "<missing>";
}

class TopLayerTest : public ScreenTestFixture {
protected:
    // The opener registered below captures a local counter by reference, so it must not outlive
    // its test.
    void TearDown() override { TopLayer::setDiamondShopOpener(nullptr); }
};

TEST_F(TopLayerTest, ShowsStaminaCoinsAndDiamondsAndRefreshesOnRequest)
{
    richProfile();
    TopLayer* bar = TopLayer::create();
    scene->addChild(bar);
    EXPECT_EQ(text(engine, "zt_tiL"), std::to_string(data->getCurPS()) + "/80");
    EXPECT_EQ(text(engine, "zt_jinB"), std::to_string(data->getCurCoin()));
    EXPECT_EQ(text(engine, "zt_zuanS"), std::to_string(data->getDiamond()));
    data->addDiamond(20);
    bar->updateData();
    EXPECT_EQ(text(engine, "zt_zuanS"), std::to_string(data->getDiamond()));
    EXPECT_EQ(warnings(), 0u) << logText();
}

// One point comes back once 360 s have passed since the last, checked every second, never past 80.
TEST_F(TopLayerTest, StaminaComesBackOnePointEvery360Seconds)
{
    struct Case {
        int stamina;
        int age;   // seconds since the stamina stamp when the timer ticks
        int after;
    };
    const Case cases[] = {{79, 358, 79}, {79, 359, 80}, {80, 5000, 80}, {10, 2000, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamina) + " after " + std::to_string(c.age) + " s");
        engine.setWallClock(1000000);
        // Adds the difference, which may be negative, so the store lands on the case's stamina
        // whatever the previous case left.
        data->addCurPS(c.stamina - data->getCurPS(), false);   // stamps now
        engine.setWallClock(1000000 + c.age);
        TopLayer* bar = TopLayer::create();
        scene->addChild(bar);
        // The tick sees age + 1: 359 becomes the full 360 s and earns a point, 358 does not. 2000
        // still earns one point, 10 to 11.
        engine.advanceWallClock(1);
        engine.stepSeconds(1.5f);   // the timer's first tick, not its second
        EXPECT_EQ(data->getCurPS(), c.after);
        EXPECT_EQ(text(engine, "zt_tiL"), std::to_string(c.after) + "/80");
        bar->removeFromParent();
    }
}

TEST_F(TopLayerTest, PlusButtonsOpenTheRegisteredShopAndDoNothingWithoutOne)
{
    TopLayer* bar = TopLayer::create();
    scene->addChild(bar);
    ASSERT_TRUE(engine.tapNode("tjz_jh2"));
    EXPECT_EQ(bar->getChildByTag(99), nullptr);
    EXPECT_FLOAT_EQ(engine.findNode("tjz_jh2")->getScale(), 1.0f);

    int opened = 0;
    TopLayer::setDiamondShopOpener([&]() -> engine::Node* {
        ++opened;
        engine::Layer* shop = engine::Layer::create();
        shop->setName("shop");
        return shop;
    });
    ASSERT_TRUE(engine.tapNode("tjz_jh3"));
    EXPECT_EQ(opened, 1);
    engine::Node* shop = bar->getChildByName("shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 99);
    EXPECT_FLOAT_EQ(engine.findNode("tjz_jh3")->getScale(), 1.0f);
}

} // namespace
