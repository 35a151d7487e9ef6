/*
 * Checks the two wingmen beside the craft: where they stand, how their bullets aim and fly, and
 * what a stage change leaves alone. A bullet steps 50 outwards in 0.8 s, turns for 0.5 s and then
 * flies straight at 1200 a second, and the tests advance the engine to match these parts. Enemies
 * are put in a TestRoster before the volley is fired. In a volley the left wingman's bullet comes
 * first and the right one's second.
 */
#include "CraftFixture.h"
#include "CraftTestUtil.h"

#include "game/craft/wingman/WingManKinds.h"

#include "engine/media/Animation.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace engine;

using WingManTest = CraftFixture;

TEST_F(WingManTest, WingmenFlankTheCraftEveryFrame)
{
    for (int type = 0; type < kFighterTypeCount; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        useFighter(type);
        Fighter* fighter = launch();
        WingMan* wingMen = fighter->getWingMan();
        char image[32];
        std::snprintf(image, sizeof image, "role/liaoj_%02d.png", type);
        EXPECT_TRUE(shows(wingMen->getLeftWingMan(), image));
        EXPECT_TRUE(shows(wingMen->getRightWingMan(), image));

        Node* body = fighter->getCraftLayout();
        // The craft jumps between two distant places and gets a single step each time, so wingmen
        // that eased into position or lagged a frame would fail.
        for (Vec2 at : {Vec2(240, 120), Vec2(60, 700)}) {
            body->setPosition(at);
            engine->step();
            const Size craft = fighter->getFighterSize();
            const Size left = wingMen->getLeftWingMan()->getContentSize();
            const Size right = wingMen->getRightWingMan()->getContentSize();
            // There is a gap of 20 between the facing edges, and the bottom edges are level. With
            // a craft 100 wide at x 240 and a wingman 40 wide, the left one stands at 240 - 50 -
            // 20 - 20 = 150.
            EXPECT_FLOAT_EQ(wingMen->getLeftWingMan()->getPositionX(),
                            at.x - craft.width / 2 - left.width / 2 - 20);
            EXPECT_FLOAT_EQ(wingMen->getLeftWingMan()->getPositionY(),
                            at.y - craft.height / 2 + left.height / 2);
            EXPECT_FLOAT_EQ(wingMen->getRightWingMan()->getPositionX(),
                            at.x + craft.width / 2 + right.width / 2 + 20);
            EXPECT_FLOAT_EQ(wingMen->getRightWingMan()->getPositionY(),
                            at.y - craft.height / 2 + right.height / 2);
        }
        fighter->removeFromParent();
    }
}

TEST_F(WingManTest, BulletsTurnTowardsTheFirstEnemyStrictlyInsideTheWindow)
{
    struct Case {
        const char* name;
        std::vector<Vec2> enemies;
        bool aimed; // false: straight up
    };
    // The window is 480 by 800 and its edges count as outside. In the last row the second enemy is
    // on screen but is not looked at: when the first one is outside, the bullets go straight up.
    const Case cases[] = {
        {"no enemy", {}, false},
        {"an enemy on screen", {{300, 600}}, true},
        {"an enemy below the wingmen", {{200, 40}}, true},
        {"on the left edge", {{0, 600}}, false},
        {"on the right edge", {{480, 600}}, false},
        {"on the bottom edge", {{240, 0}}, false},
        {"on the top edge", {{240, 800}}, false},
        {"the first off screen, another on", {{240, 850}, {240, 500}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that enemies of one row do not carry over into the next.
        TestRoster roster;
        for (const Vec2& at : c.enemies)
            roster.add(at);
        useFighter(0);
        Fighter* fighter = launch();
        WingMan* wingMen = fighter->getWingMan();
        fighter->getCraftLayout()->setPosition(240, 200);
        // A result of -1 would mean that no volley came, and the bullet list read below could then
        // be empty.
        ASSERT_GT(stepsToNextVolley(*engine, *wingMen), 0);
        ASSERT_EQ(wingMen->getBulletList().size(), 2u);
        Sprite* bullets[2] = {wingMen->getBulletList()[0].get(), wingMen->getBulletList()[1].get()};
        Sprite* wings[2] = {wingMen->getLeftWingMan(), wingMen->getRightWingMan()};
        Vec2 starts[2];
        for (int i = 0; i < 2; ++i) {
            starts[i] = bullets[i]->getPosition();
            EXPECT_FLOAT_EQ(starts[i].x, wings[i]->getPositionX());
            EXPECT_FLOAT_EQ(starts[i].y, wings[i]->getPositionY() + wings[i]->getContentSize().height / 2);
        }

        // The side-step, outwards on both sides.
        engine->step(49);
        // The 0.8 s side-step takes 48 steps, and the 49th makes sure that it has ended.
        EXPECT_FLOAT_EQ(bullets[0]->getPositionX(), starts[0].x - 50);
        EXPECT_FLOAT_EQ(bullets[1]->getPositionX(), starts[1].x + 50);
        // The turn, then the flight along the aim line.
        engine->step(31);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "left" : "right");
            // The aim runs from where the bullet turns, 50 outside its start, so the two bullets
            // get different angles to the same enemy.
            const Vec2 turnedAt{starts[i].x + (i == 0 ? -50.0f : 50.0f), starts[i].y};
            const float theta =
                c.aimed ? std::atan2(c.enemies[0].y - turnedAt.y, c.enemies[0].x - turnedAt.x) : kPi / 2;
            // Rotation counts clockwise from straight up while theta counts anticlockwise from the
            // right: theta of 90 degrees gives rotation 0, and an enemy level on the right gives
            // 90.
            EXPECT_NEAR(bullets[i]->getRotation(), 90 - theta * 180 / kPi, 1e-3f);
            const Vec2 from = bullets[i]->getPosition();
            // At 1200 a second a bullet covers 20 a step, so six steps give 120 along the aim
            // line, enough to measure its direction.
            engine->step(6);
            const Vec2 travel = bullets[i]->getPosition() - from;
            EXPECT_NEAR(std::atan2(travel.y, travel.x), theta, 1e-3f);
            EXPECT_NEAR(travel.length(), 1200.0f * 6 * kFrame, 0.5f);
        }
        fighter->removeFromParent();
    }
}

TEST_F(WingManTest, TheFlightIsAWindowHeightLongWhereverItPoints)
{
    TestRoster roster;
    roster.add({460, 150}); // low on the right: the left bullet flies almost flat
    useFighter(0);
    Fighter* fighter = launch();
    WingMan* wingMen = fighter->getWingMan();
    ASSERT_GT(stepsToNextVolley(*engine, *wingMen), 0);
    // Held by reference, since the bullet is still read after its flight has ended and it has left
    // the scene.
    RefPtr<Sprite> a = wingMen->getBulletList()[0].get();
    // The bullet has only just been fired, so its turning point is found by taking the coming
    // side-step of 50 to the left from its start.
    const Vec2 turnedAt = a->getPosition() - Vec2(50, 0);
    int steps = 0;
    engine->stepUntil([&] { return a->getParent() == nullptr; }, 400, &steps);
    EXPECT_NEAR((a->getPosition() - turnedAt).length(), 800.0f, 0.5f);
    // The three parts add up to 0.8 + 0.5 + 0.667 = 1.967 s, or 118 steps.
    EXPECT_NEAR(steps * kFrame, 0.8f + 0.5f + 800.0f / 1200, 3 * kFrame);
}

TEST_F(WingManTest, StagesChangeButTheVolleyAndIntervalStay)
{
    useFighter(2);
    Fighter* fighter = launch();
    WingMan* wingMen = fighter->getWingMan();
    for (int stage : {2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        wingMen->BulletLevelUp(1);
        EXPECT_EQ(wingMen->getFireStage(), stage);
        const int steps = stepsToNextVolley(*engine, *wingMen);
        EXPECT_SECONDS(steps, 0.8f);
        // A flight of almost 2 s outlasts the 0.8 s interval, so earlier volleys can still be in
        // the air. The total varies, but bullets come and go in pairs.
        EXPECT_EQ(wingMen->getBulletList().size() % 2, 0u);
        EXPECT_TRUE(shows(wingMen->getBulletList().back().get(), "bullet/role_3_wm_lv_0.png"));
        EXPECT_FLOAT_EQ(wingMen->getSpeed(), 1200.0f);
    }
    // Still following after every restart of the timers.
    fighter->getCraftLayout()->setPosition(100, 100);
    engine->step();
    EXPECT_LT(wingMen->getLeftWingMan()->getPositionX(), 100 - fighter->getFighterSize().width / 2);

    engine->stepSeconds(10.0f);
    EXPECT_EQ(wingMen->getFireStage(), 3);
    // Ten seconds are 12.5 intervals, so a timer running on undisturbed would fire after about
    // half an interval. The full 0.8 s shows that it was restarted at the fall back to stage 3.
    EXPECT_SECONDS(stepsToNextVolley(*engine, *wingMen), 0.8f);

    // Stopped: no more volleys, but the wingmen keep flanking the craft.
    wingMen->StopBulletShoot();
    // The limit must stay below the 118 steps of a flight: once the last bullets end, the emptied
    // list also counts as a change and would look like a volley. 100 steps still cover two
    // intervals.
    EXPECT_EQ(stepsToNextVolley(*engine, *wingMen, 100), -1);
    fighter->getCraftLayout()->setPosition(300, 300);
    engine->step();
    EXPECT_GT(wingMen->getRightWingMan()->getPositionX(), 300 + fighter->getFighterSize().width / 2);
    EXPECT_EQ(wingMen->attachAnimate()->getFrames().size(), 3u);
    EXPECT_EQ(warnings(), 0u);
}

} // namespace
