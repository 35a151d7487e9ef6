#include "CraftFixture.h"
#include "CraftTestUtil.h"

#include "game/craft/bullet/Bullet.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"

namespace {

using namespace engine;

using CraftRunTest = CraftFixture;

// Every craft at every fire stage flies a few seconds under fire from all three groups, with the
// main gun's bullets leaving the nose, and nothing is missing or piles up.
TEST_F(CraftRunTest, EveryCraftAtEveryStageFiresFromTheNose)
{
    const float noses[kFighterTypeCount] = {0.125f, 0.125f, 0.5f, 0.25f, 0.125f};
    TestRoster roster;
    roster.add({240, 650});
    for (int type = 0; type < kFighterTypeCount; ++type) {
        for (int stage = 1; stage <= 4; ++stage) {
            SCOPED_TRACE(testing::Message() << "type " << type << " stage " << stage);
            useFighter(type, 5, 4);
            Fighter* fighter = launch();
            ASSERT_NE(fighter, nullptr);
            fighter->FighterLVUp(stage - 1);
            ASSERT_EQ(fighter->getBullet()->getFireStage(), stage);
            Node* body = fighter->getCraftLayout();
            body->setPosition(180 + 20 * type, 150);

            int volleys = 0;
            for (int i = 0; i < 3 * 60; ++i) {
                const Sprite* newest = fighter->getBullet()->getBulletList().empty()
                                           ? nullptr
                                           : fighter->getBullet()->getBulletList().back().get();
                engine->step();
                const auto& list = fighter->getBullet()->getBulletList();
                if (list.empty() || list.back().get() == newest) continue;
                ++volleys;
                const Vec2 at = list.back()->getPosition();
                EXPECT_FLOAT_EQ(at.x, body->getPositionX());
                EXPECT_FLOAT_EQ(at.y, body->getPositionY() + fighter->getFighterSize().height * noses[type]);
            }
            EXPECT_GE(volleys, 5);
            EXPECT_FALSE(fighter->getSecondary()->getBulletList().empty());
            EXPECT_FALSE(fighter->getWingMan()->getBulletList().empty());
            // Flights end: what is in the air is bounded by flight time over interval.
            EXPECT_LT(fighter->getBullet()->getBulletList().size(), 20u);
            fighter->removeFromParent();
        }
    }
    engine->step();
    EXPECT_EQ(warnings(), 0u);
}

} // namespace
