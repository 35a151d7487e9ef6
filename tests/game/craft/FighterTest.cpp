/*
 * Checks the fighter itself: damage, score, buffs, the shield, its boxes, dragging, animations and
 * its registration as the craft in play. Tests of plain arithmetic build a fighter directly with
 * Fighter::create and need no steps. The others launch one through the fixture, since the shield,
 * touches and animations depend on the running scene. Time is counted in steps of 1/60 s, and
 * several expected numbers are exact frame counts, so a change of one frame in a timer shows up
 * here.
 */
#include "CraftFixture.h"
#include "CraftTestUtil.h"

#include "game/craft/bullet/Bullet.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"

#include "engine/layout/Timeline.h"
#include "engine/scene/Layer.h"

namespace {

using namespace engine;

using FighterTest = CraftFixture;

TEST_F(FighterTest, HitsGoThroughArmourFirstAndCountOnceInTraining)
{
    // `armourAfter` and `lifeAfter` are what one call of loseLife leaves behind.
    struct Case {
        const char* name;
        int armour, life, damage;
        bool training, invincible;
        int armourAfter, lifeAfter;
    };
    // In the first row the armour of 20 takes its share of the 30 damage and the remaining 10
    // reaches the life, 100 to 90. Life isn't clamped at zero: 10 - 30 stays -20.
    const Case cases[] = {
        {"damage beyond the armour", 20, 100, 30, false, false, 0, 90},
        {"damage equal to the armour", 20, 100, 20, false, false, 0, 100},
        {"damage below the armour", 20, 100, 5, false, false, 15, 100},
        {"no armour", 0, 100, 30, false, false, 0, 70},
        {"life may go below zero", 0, 10, 30, false, false, 0, -20},
        {"invincible", 20, 100, 500, false, true, 20, 100},
        {"training: any hit is one life", 0, 3, 999, true, false, 0, 2},
        {"training and invincible", 0, 3, 999, true, true, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments are type, level, life, armour, star and attack, in that order.
        Fighter* fighter = Fighter::create(EFighter_First, 1, c.life, c.armour, 0, 10);
        ASSERT_NE(fighter, nullptr);
        if (c.training) fighter->toAttackedTimesMode(c.life);
        // No step runs between the grant and the hit, so one second is enough to cover it.
        // Invincibility also wins over the training mode's loss of one life.
        if (c.invincible) fighter->setInvincibilityTime(1.0f);
        fighter->loseLife(c.damage);
        EXPECT_EQ(fighter->getArmour(), c.armourAfter);
        EXPECT_EQ(fighter->getLife(), c.lifeAfter);
    }
}

// The maxima are replaced along with the current values, so nothing of the 900 life and 720 armour
// is left.
TEST_F(FighterTest, TrainingModeReplacesLifeAndArmour)
{
    Fighter* fighter = Fighter::create(EFighter_Third, 5, 900, 720, 0, 10);
    fighter->toAttackedTimesMode(5);
    EXPECT_TRUE(fighter->isAttackedTimesMode());
    EXPECT_EQ(fighter->getLife(), 5);
    EXPECT_EQ(fighter->getMaxLife(), 5);
    EXPECT_EQ(fighter->getArmour(), 0);
    EXPECT_EQ(fighter->getMaxArmour(), 0);
}

TEST_F(FighterTest, ScoreGainsCarryLevelStarAndScoreFactor)
{
    struct Case {
        int level, star;
        float scoreFactor;
        int points, expected;
    };
    // Level 10 gives a factor of 1.1 and star 5 one of 1.25, so 100 points become 137.5 and are
    // cut to 137. The score factor comes after that cut: 2 × 137 = 274, where a single cut at the
    // end would give 275.
    const Case cases[] = {
        {10, 0, 1.0f, 100, 110},
        {10, 5, 1.0f, 100, 137}, // 137.5 truncated
        {10, 5, 2.0f, 100, 274},
        {0, 2, 1.0f, 100, 114}, // the single-precision 1.15 widened is just below 1.15
        {30, 1, 1.0f, 7, 10},   // 10.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " star " << c.star << " factor " << c.scoreFactor);
        Fighter* fighter = Fighter::create(EFighter_First, c.level, 100, 0, c.star, 10);
        fighter->setBuff(1.0f, c.scoreFactor);
        fighter->addScore(c.points);
        EXPECT_EQ(fighter->getScore(), c.expected);
        // The fraction is dropped at each gain and not saved up: twice 137.5 adds up to 274.
        fighter->addScore(c.points);
        EXPECT_EQ(fighter->getScore(), 2 * c.expected);
    }
}

TEST_F(FighterTest, BuffScalesTheBodyAndEveryWeaponGroup)
{
    useFighter(0);
    Fighter* fighter = launch();
    ASSERT_NE(fighter, nullptr);
    Fighter* bare = Fighter::create(EFighter_First, 1, 100, 0, 0, 101);
    bare->setBuff(1.5f, 2.0f);
    // 101 × 1.5 = 151.5 is truncated to 151. The odd attack is there to show this, as the launched
    // fighter's 10 gives an exact 15.
    EXPECT_EQ(bare->getAttack(), 151);
    EXPECT_FLOAT_EQ(bare->getAttackFactor(), 1.5f);
    EXPECT_FLOAT_EQ(bare->getScoreFactor(), 2.0f);

    fighter->setBuff(1.5f, 1.0f);
    EXPECT_EQ(fighter->getAttack(), 15);
    EXPECT_EQ(fighter->getBullet()->getAttack(), 15);
    EXPECT_EQ(fighter->getSecondary()->getAttack(), 15);
    EXPECT_EQ(fighter->getWingMan()->getAttack(), 15);
}

TEST_F(FighterTest, ShieldShowsSteadilyThenBlinksForTheLastThreeSeconds)
{
    useFighter(0);
    Fighter* fighter = launch();
    fighter->setInvincibilityTime(8.0f);
    // A grant lasts one frame less than its seconds say: 8 × 60 - 1 = 479.
    EXPECT_EQ(fighter->getInvincibilityFrames(), 479);

    Node* layout = fighter->getCraftLayout();
    int steady = 0, blinking = 0, steps = 0;
    // The shield should be gone at step 480. The limit of 600 only keeps the loop finite if it
    // never goes.
    while (steps < 600) {
        engine->step();
        ++steps;
        Node* shield = layout->getChildByTag(Fighter::kShieldTag);
        if (!shield) break;
        EXPECT_EQ(shield->getLocalZOrder(), 99);
        // A steady shield runs no action and a blinking one does, which is how the two phases are
        // told apart.
        if (shield->getNumberOfRunningActions() == 0) {
            EXPECT_EQ(blinking, 0) << "a blink, once started, lasts until the shield goes";
            ++steady;
        } else {
            ++blinking;
        }
    }
    // The counts add up to the 479 frames: 300 steady ones (5 s), then 179 blinking ones, one
    // short of 3 s. The 480th step finds no shield.
    EXPECT_EQ(steady, 300);
    EXPECT_EQ(blinking, 179);
    EXPECT_EQ(steps, 480);
    EXPECT_EQ(fighter->getInvincibilityFrames(), 0);

    // A shield of 3 s or less never blinks.
    fighter->setInvincibilityTime(2.0f);
    engine->step();
    Node* shield = layout->getChildByTag(Fighter::kShieldTag);
    ASSERT_NE(shield, nullptr);
    // Together with the step above that makes 118 of the 119 frames a 2 s grant lasts, so the
    // shield still exists. Two more steps reach the 120th, where it is gone.
    engine->step(117);
    EXPECT_EQ(shield->getNumberOfRunningActions(), 0u);
    engine->step(2);
    EXPECT_EQ(layout->getChildByTag(Fighter::kShieldTag), nullptr);
}

TEST_F(FighterTest, AShorterGrantNeverShortensInvincibility)
{
    struct Case {
        float left, grant;
        int frames;
    };
    // The longer of the two times wins and they are not added: 1 s and 2 s give 2 × 60 - 1 = 119
    // frames, and 5 s with a grant of 2 s stays at 299.
    const Case cases[] = {{1.0f, 2.0f, 119}, {5.0f, 2.0f, 299}, {0.0f, 1.5f, 89}, {0.0f, 8.0f, 479}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " s left, " << c.grant << " s granted");
        Fighter* fighter = Fighter::create(EFighter_First, 1, 100, 0, 0, 10);
        fighter->setInvincibilityTime(c.left);
        fighter->setInvincibilityTime(c.grant);
        EXPECT_EQ(fighter->getInvincibilityFrames(), c.frames);
    }
}

TEST_F(FighterTest, BoxesFollowTheCraftUnscaledAndTheSizeIsScaled)
{
    useFighter(2);
    Fighter* fighter = launch();
    Node* layout = fighter->getCraftLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getLocalZOrder(), 98);
    EXPECT_FLOAT_EQ(layout->getScale(), 0.67f);
    EXPECT_FLOAT_EQ(layout->getPositionX(), 240.0f);
    EXPECT_FLOAT_EQ(layout->getPositionY(), 800.0f / 7);

    // Around (100, 300) the hit box reaches 8 to each side and the pick-up box 55, which gives the
    // corners (92, 292) and (45, 245). Neither is multiplied by the layout's scale of 0.67, while
    // getFighterSize is: 110 × 0.67 = 73.7.
    layout->setPosition(100, 300);
    const Rect hit = fighter->getCollisionBox();
    const Rect pickUp = fighter->getHouQuBox();
    EXPECT_EQ(hit.origin, Vec2(92, 292));
    EXPECT_EQ(hit.size, Size(16, 16));
    EXPECT_EQ(pickUp.origin, Vec2(45, 245));
    EXPECT_EQ(pickUp.size, Size(110, 110));
    EXPECT_FLOAT_EQ(fighter->getFighterSize().width, 110 * 0.67f);
    EXPECT_FLOAT_EQ(fighter->getFighterSize().height, 110 * 0.67f);
}

TEST_F(FighterTest, DragMovesTheCraftOnlyWhenGrabbedAndKeepsItOnScreen)
{
    // Something under the craft that would take any touch the craft let through.
    int reachedBelow = 0;
    // Counts a touch and then claims it. It sits at order -1, below the fighter, so it only hears
    // of touches that the craft did not claim.
    struct Counter : Layer {
        int* hits = nullptr;
        bool onTouchBegan(Touch*, Event*) override { return ++*hits, true; }
    };
    Counter* counter = createAutoreleased<Counter>();
    counter->hits = &reachedBelow;
    counter->setTouchEnabled(true);
    scene->addChild(counter, -1);

    useFighter(0);
    Fighter* fighter = launch();
    Node* layout = fighter->getCraftLayout();
    const Vec2 start = layout->getPosition();

    // Outside the pick-up box: claimed, but the craft stays.
    engine->touchDown(start + Vec2(80, 80));
    engine->touchMove({100, 500});
    engine->touchUp({100, 500});
    EXPECT_FALSE(fighter->isGrabbed());
    EXPECT_EQ(layout->getPosition(), start);

    // Inside: the craft jumps to the finger, without an offset.
    engine->touchDown(start + Vec2(40, -40));
    EXPECT_TRUE(fighter->isGrabbed());
    // Touching down alone does not move the craft; the first move does, and it puts the centre
    // right under the finger.
    EXPECT_EQ(layout->getPosition(), start);
    engine->touchMove({300, 420});
    EXPECT_EQ(layout->getPosition(), Vec2(300, 420));
    // Past the edges the centre is pinned to the visible area.
    engine->touchMove({-60, 900});
    // Each axis is clamped by itself to 0..480 across and 0..800 up, so (-60, 900) becomes (0,
    // 800).
    EXPECT_EQ(layout->getPosition(), Vec2(0, 800));
    engine->touchMove({530, -5});
    EXPECT_EQ(layout->getPosition(), Vec2(480, 0));
    engine->touchUp({530, -5});

    // Covers both touches, including the one that missed the craft: even that one must not reach
    // what lies below.
    EXPECT_EQ(reachedBelow, 0);
}

TEST_F(FighterTest, LevelUpRaisesEveryGroupAndPlaysTheStageAnimation)
{
    useFighter(1);
    Fighter* fighter = launch();
    Timeline* idle = fighter->getCraftTimeline();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getStartFrame(), 0);
    EXPECT_EQ(idle->getEndFrame(), 10);
    EXPECT_TRUE(idle->isLooping());

    fighter->FighterLVUp(1);
    EXPECT_EQ(fighter->getBullet()->getFireStage(), 2);
    EXPECT_EQ(fighter->getSecondary()->getFireStage(), 2);
    EXPECT_EQ(fighter->getWingMan()->getFireStage(), 2);
    Timeline* flourish = fighter->getCraftTimeline();
    ASSERT_NE(flourish, nullptr);
    // A single running action shows that the idle loop was stopped when the new timeline started,
    // so the two don't play over each other.
    EXPECT_EQ(fighter->getCraftLayout()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(flourish->getStartFrame(), 15);
    EXPECT_EQ(flourish->getEndFrame(), 25);
    EXPECT_FALSE(flourish->isLooping());

    // Frame 25 is reached on the tenth step; then the powered loop takes over.
    engine->step(9);
    EXPECT_EQ(fighter->getCraftTimeline(), flourish);
    engine->step();
    Timeline* powered = fighter->getCraftTimeline();
    ASSERT_NE(powered, nullptr);
    EXPECT_NE(powered, flourish);
    EXPECT_EQ(powered->getStartFrame(), 25);
    EXPECT_EQ(powered->getEndFrame(), 35);
    EXPECT_TRUE(powered->isLooping());
    EXPECT_EQ(fighter->getCraftLayout()->getNumberOfRunningActions(), 1u);

    struct Step {
        int stage, start, end;
    };
    // Only the step to stage 2 has the one-shot passage first; these start their loops at once.
    // Stage 3 keeps frames 25 to 35, stage 4 moves to 40 to 50, and one more level-up at the top
    // stage leaves both stage and loop as they are.
    for (const Step& s : {Step{3, 25, 35}, Step{4, 40, 50}, Step{4, 40, 50}}) {
        fighter->FighterLVUp(1);
        EXPECT_EQ(fighter->getBullet()->getFireStage(), s.stage);
        Timeline* loop = fighter->getCraftTimeline();
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->getStartFrame(), s.start);
        EXPECT_EQ(loop->getEndFrame(), s.end);
        EXPECT_TRUE(loop->isLooping());
    }
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(FighterTest, TheFighterInPlayIsForgottenWhenItGoes)
{
    useFighter(0);
    Fighter* fighter = launch();
    EXPECT_EQ(Fighter::sharedFighter, fighter);
    EXPECT_EQ(PlayerCraft::current(), fighter);
    // Leaving the scene isn't the end of the fighter yet. Both pointers are checked after the next
    // step, when its last reference is gone.
    fighter->removeFromParent();
    engine->step(); // the pool lets go of it
    EXPECT_EQ(Fighter::sharedFighter, nullptr);
    EXPECT_EQ(PlayerCraft::current(), nullptr);
}

} // namespace
