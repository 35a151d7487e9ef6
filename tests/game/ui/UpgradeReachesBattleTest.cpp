// What the upgrade screens buy is what the next battle's craft is built with.
#include "engine/ui/Button.h"
#include "game/combat/PlayerCraft.h"
#include "game/craft/FFactory.h"
#include "game/craft/Fighter.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/ui/GEMLayer.h"
#include "game/ui/JJSXLayer.h"
#include "game/ui/JJSJLayer.h"
#include "game/ui/XZXTLayer.h"
#include "tests/game/ui/UpgradeFixture.h"

#include <functional>
#include <string>

namespace {

// The craft's numbers that an upgrade may change.
struct Craft {
    // Serves twice: build() fills it with a craft's real numbers, and the cases below use it for
    // expected differences. There a field left at 0 means that this number must not move.
    int attack = 0, secondary = 0, wingmen = 0, life = 0, armour = 0;
};

class UpgradeReachesBattleTest : public UpgradeFixture {
protected:
    // Both pointers are static, so without the reset whatever this test left in them would still
    // be there when the next test starts.
    void TearDown() override
    {
        Fighter::sharedFighter = nullptr;
        PlayerCraft::setCurrent(nullptr);
    }
    // Asks the factory for a new craft on each call, so a purchase shows only in a craft built
    // after it. Without a fighter the result is all zeros.
    Craft build()
    {
        Fighter* fighter = FFactory::createCurFighter();
        if (!fighter) return {};
        return {fighter->getAttack(), fighter->getSecondary()->getAttack(), fighter->getWingMan()->getAttack(),
                fighter->getLife(), fighter->getArmour()};
    }
};

TEST_F(UpgradeReachesBattleTest, EachUpgradeRaisesItsOwnNumberOfTheNextCraft)
{
    struct Case {
        const char* name;
        // A function rather than a node, because the screen has to be created after the case has
        // filled its profile.
        std::function<engine::Node*()> screen;
        const char* button;
        // The values follow the field order of Craft: {0, 0, 0, 0, 400} expects 400 more armour
        // and nothing else.
        Craft gain;   // fighter 1 at star grade 0 with every group at 1
    };
    const Case cases[] = {
        {"main weapon", [] { return JJSJLayer::create(); }, "an_zhuWQQH", {15, 0, 0, 0, 0}},
        {"secondary weapon", [] { return JJSJLayer::create(); }, "an_fuWQQH", {0, 15, 0, 0, 0}},
        {"wingmen", [] { return JJSJLayer::create(); }, "an_liaoJQH", {0, 0, 15, 0, 0}},
        {"pet", [] { return JJSJLayer::create(); }, "an_chongWQH", {0, 0, 0, 0, 400}},
        // The first gem step arms the main gun with 15, the first medal step adds 300 life.
        {"gem", [] { return GEMLayer::create(); }, "an_qiangH", {15, 0, 0, 0, 0}},
        {"medal", [] { return XZXTLayer::create(); }, "an_qiangH", {0, 0, 0, 300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the same state. Otherwise the upgrades of earlier cases would add
        // up and the gains in the table would no longer hold.
        freshProfile();
        data->setFighterUnlock(1);
        data->setCurFighter(1);
        data->addCoin(100000);
        data->addCurStone(100);
        data->addCurMedal(100);
        const Craft before = build();
        engine::Node* screen = c.screen();
        scene->addChild(screen, 99);
        ASSERT_TRUE(engine.tapNode(c.button));
        // The wait is true only if a power popup appeared and left, so it also shows that the tap
        // had an effect.
        ASSERT_TRUE(waitOutPowerPopup());
        screen->removeFromParent();

        const Craft after = build();
        // All five numbers are compared in each case, which catches an upgrade that also changes a
        // number it should leave alone.
        EXPECT_EQ(after.attack - before.attack, c.gain.attack);
        EXPECT_EQ(after.secondary - before.secondary, c.gain.secondary);
        EXPECT_EQ(after.wingmen - before.wingmen, c.gain.wingmen);
        EXPECT_EQ(after.life - before.life, c.gain.life);
        EXPECT_EQ(after.armour - before.armour, c.gain.armour);
    }
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(UpgradeReachesBattleTest, TheStarGradeMultipliesTheNextCraft)
{
    data->addCurfighterPieces(data->getPiecesSX(0));
    const Craft before = build();
    JJSXLayer* popup = JJSXLayer::create();
    scene->addChild(popup, 99);
    engine::Node* starUp = nullptr;
    // The button is found by its type. The loop does not stop at a hit, so the last button in the
    // container is the one tapped.
    for (engine::Node* child : popup->getContainer()->getChildren())
        if (dynamic_cast<engine::ui::Button*>(child)) starUp = child;
    ASSERT_NE(starUp, nullptr);
    engine.tap(starUp->convertToWorldSpaceAR({0, 0}));   // rebuilds the container
    ASSERT_EQ(data->getFighterStar(), 1);
    const Craft after = build();
    // The expected value repeats the float product and the cut to int: a product of 172.5 counts
    // as 172, not 173.
    EXPECT_EQ(after.attack, int(float(before.attack) * Fighter_Attr_Prom[1]));
    EXPECT_EQ(after.life, int(float(before.life) * Fighter_Attr_Prom[1]));
    EXPECT_EQ(after.armour, int(float(before.armour) * Fighter_Attr_Prom[1]));
}

} // namespace
