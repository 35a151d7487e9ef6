/*
 * Checks how a fighter is assembled from the stored records and how the one in play is copied. The
 * first three tests write a data store, let createCurFighter build from it and read back the
 * body's values and its three weapon groups. The last one changes a launched fighter first and
 * then clones it, which separates what a copy takes from the current state from what it starts
 * afresh. Creating from the store makes the new fighter the shared one, while cloning must leave
 * the shared one as it is.
 */
#include "CraftFixture.h"

#include "game/craft/bullet/BulletKinds.h"
#include "game/craft/secondary/SecondaryKinds.h"
#include "game/craft/wingman/WingManKinds.h"

namespace {

using namespace engine;

using FFactoryTest = CraftFixture;

TEST_F(FFactoryTest, RecordsBecomeAttackLifeAndArmour)
{
    // The first line of fields goes into the record and the second is expected from the fighter.
    // Main gun, secondary and wingmen get different levels in the later rows, so mixed-up groups
    // would show.
    struct Case {
        int type, level, main, sec, wingmen, armourGroup, star;
        int attack, life, armour, secAttack, wingAttack;
    };
    // In the second row 45 × 1.15 = 51.75 becomes 51 and 450 × 1.15 = 517.5 becomes 517. Rounding
    // to the nearest would give 52 and 518.
    const Case cases[] = {
        {0, 1, 1, 1, 1, 1, 0, 10, 100, 200, 10, 10},
        // Each product is truncated after the single-precision multiplication by 1.15.
        {1, 3, 3, 2, 2, 1, 2, 51, 517, 460, 34, 34},
        {4, 20, 16, 9, 5, 7, 5, 600, 7500, 5250, 337, 187},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // A store for each case, so that unlocked fighters and stars from one row don't carry over
        // to the next.
        GameConfigData store;
        store.setFighterUnlock(c.type);
        FighterData* record = store.getFighter(c.type);
        record->mCurLevel = c.level;
        record->mCurEMain = c.main;
        record->mCurESec = c.sec;
        record->mCurEWM = c.wingmen;
        record->mCurEBB = c.armourGroup;
        // Must come before the star loop: setFighterStarUp takes no type and acts on the current
        // fighter, one star a call.
        store.setCurFighter(c.type);
        for (int s = 0; s < c.star; ++s)
            store.setFighterStarUp();

        Fighter* fighter = FFactory::createCurFighter(store);
        ASSERT_NE(fighter, nullptr);
        EXPECT_EQ(fighter->getType(), c.type);
        EXPECT_EQ(fighter->getLevel(), c.level);
        EXPECT_EQ(fighter->getStar(), c.star);
        EXPECT_EQ(fighter->getAttack(), c.attack);
        EXPECT_EQ(fighter->getLife(), c.life);
        EXPECT_EQ(fighter->getMaxLife(), c.life);
        EXPECT_EQ(fighter->getArmour(), c.armour);
        EXPECT_EQ(fighter->getBullet()->getAttack(), c.attack);
        EXPECT_EQ(fighter->getBullet()->getLevel(), c.main);
        EXPECT_EQ(fighter->getSecondary()->getAttack(), c.secAttack);
        EXPECT_EQ(fighter->getSecondary()->getLevel(), c.sec);
        EXPECT_EQ(fighter->getWingMan()->getAttack(), c.wingAttack);
        EXPECT_EQ(fighter->getWingMan()->getLevel(), c.wingmen);
        // Building is enough to become the shared fighter, as it isn't on stage here. Each case
        // replaces the fighter of the one before.
        EXPECT_EQ(Fighter::sharedFighter, fighter);
    }
}

// With fighter 0 at level 1 the bare values are 10 attack, 100 life and 200 armour. The gem makes
// the attack 10 + 45 = 55 for body and main gun, and the medal makes the life 100 + 600 = 700; the
// other groups and the armour stay put.
TEST_F(FFactoryTest, TheGemArmsOnlyTheMainGunAndTheMedalOnlyAddsLife)
{
    useFighter(0);
    data.setStoneLevel(2); // 45 attack
    data.setMedalLevel(1); // 600 life
    Fighter* fighter = FFactory::createCurFighter(data);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->getAttack(), 55);
    EXPECT_EQ(fighter->getBullet()->getAttack(), 55);
    EXPECT_EQ(fighter->getSecondary()->getAttack(), 10);
    EXPECT_EQ(fighter->getWingMan()->getAttack(), 10);
    EXPECT_EQ(fighter->getLife(), 700);
    EXPECT_EQ(fighter->getArmour(), 200);
}

TEST_F(FFactoryTest, EachTypeGetsItsOwnWeaponKindsAndConstants)
{
    struct Case {
        int type;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // answers true only if all three casts succeed.
        bool (*kinds)(Fighter*);
        float gunSpeed, gunInterval;
    };
    const Case cases[] = {
        {0,
         [](Fighter* f) {
             return dynamic_cast<BulletFisrt*>(f->getBullet()) &&
                    dynamic_cast<SecondaryFirst*>(f->getSecondary()) &&
                    dynamic_cast<WingManFirst*>(f->getWingMan());
         },
         500, 0.5f},
        {1,
         [](Fighter* f) {
             return dynamic_cast<BulletSecond*>(f->getBullet()) &&
                    dynamic_cast<SecondarySecond*>(f->getSecondary()) &&
                    dynamic_cast<WingManSecond*>(f->getWingMan());
         },
         500, 0.5f},
        {2,
         [](Fighter* f) {
             return dynamic_cast<BulletThird*>(f->getBullet()) &&
                    dynamic_cast<SecondaryThird*>(f->getSecondary()) &&
                    dynamic_cast<WingManThird*>(f->getWingMan());
         },
         500, 0.5f},
        {3,
         [](Fighter* f) {
             return dynamic_cast<BulletForth*>(f->getBullet()) &&
                    dynamic_cast<SecondaryForth*>(f->getSecondary()) &&
                    dynamic_cast<WingManForth*>(f->getWingMan());
         },
         600, 0.6f},
        {4,
         [](Fighter* f) {
             return dynamic_cast<BulletFifth*>(f->getBullet()) &&
                    dynamic_cast<SecondaryFifth*>(f->getSecondary()) &&
                    dynamic_cast<WingManFifth*>(f->getWingMan());
         },
         500, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        useFighter(c.type);
        Fighter* fighter = FFactory::createCurFighter(data);
        ASSERT_NE(fighter, nullptr);
        EXPECT_TRUE(c.kinds(fighter));
        // The list type is spelled out because the three pointers have different classes, from
        // which a bare braced list could not deduce one element type.
        for (WeaponGroup* group : std::initializer_list<WeaponGroup*>{
                 fighter->getBullet(), fighter->getSecondary(), fighter->getWingMan()}) {
            EXPECT_EQ(group->getType(), c.type);
            EXPECT_EQ(group->getFireStage(), 1);
            // The group is seen here as a WeaponGroup, so the cast crosses over to its Node side
            // to reach the parent.
            EXPECT_EQ(dynamic_cast<Node*>(group)->getParent(), fighter);
        }
        EXPECT_FLOAT_EQ(fighter->getBullet()->getBaseSpeed(), c.gunSpeed);
        EXPECT_FLOAT_EQ(fighter->getBullet()->getBaseInterval(), c.gunInterval);
        EXPECT_FLOAT_EQ(fighter->getSecondary()->getBaseSpeed(), c.gunSpeed);
        EXPECT_FLOAT_EQ(fighter->getSecondary()->getBaseInterval(), c.gunInterval);
        EXPECT_FLOAT_EQ(fighter->getWingMan()->getSpeed(), 1200.0f);
        EXPECT_FLOAT_EQ(fighter->getWingMan()->getInterval(), 0.8f);
    }
}

TEST_F(FFactoryTest, ClonesCopyTheFighterInPlayAsItIsNow)
{
    // Has to run before launch, while nothing is in play. It also fails if a fighter from an
    // earlier test is still registered.
    EXPECT_EQ(FFactory::cloneCurFighter(), nullptr); // no fighter in play

    useFighter(2, 4, 3);
    Fighter* fighter = launch();
    fighter->setBuff(1.5f, 1.0f);
    fighter->getSecondary()->BulletLevelUp(2); // stage 3: missiles at 1.5625 × 500
    fighter->getBullet()->BulletLevelUp(2);
    // The hit uses up the armour and takes 30 life. A clone built from the stored record would
    // come out with full life and armour, so the checks below can tell the two apart.
    fighter->loseLife(fighter->getArmour() + 30);

    // Several copies are made in a row, so the second and third would show it if a clone had taken
    // the place of the fighter in play.
    std::vector<Fighter*> clones;
    for (int i = 0; i < 3; ++i) {
        Fighter* clone = FFactory::cloneCurFighter();
        ASSERT_NE(clone, nullptr);
        scene->addChild(clone);
        clones.push_back(clone);
    }
    EXPECT_EQ(Fighter::sharedFighter, fighter);
    EXPECT_EQ(PlayerCraft::current(), fighter);

    Fighter* clone = clones.front();
    EXPECT_EQ(clone->getType(), EFighter_Third);
    EXPECT_EQ(clone->getLevel(), 4);
    EXPECT_EQ(clone->getLife(), fighter->getLife());
    EXPECT_EQ(clone->getArmour(), 0);
    EXPECT_EQ(clone->getAttack(), fighter->getAttack());
    // These attacks include the 1.5 buff set above, and the clone must carry it over group by
    // group.
    EXPECT_EQ(clone->getBullet()->getAttack(), fighter->getBullet()->getAttack());
    EXPECT_EQ(clone->getSecondary()->getAttack(), fighter->getSecondary()->getAttack());
    EXPECT_EQ(clone->getWingMan()->getAttack(), fighter->getWingMan()->getAttack());
    EXPECT_EQ(clone->getBullet()->getLevel(), 3);

    // Fresh weapons: stage 1, the gun from its built speed, the missiles from their speed now.
    EXPECT_EQ(clone->getBullet()->getFireStage(), 1);
    EXPECT_EQ(clone->getSecondary()->getFireStage(), 1);
    // The original gun is at stage 3 too, with 500 × 1.5625 = 781.25, yet the clone's gun starts
    // from 500. Only the missiles take the raised speed as their new base, and their interval
    // still returns to 0.5 s.
    EXPECT_FLOAT_EQ(clone->getBullet()->getBaseSpeed(), 500.0f);
    EXPECT_FLOAT_EQ(clone->getBullet()->getCurrentSpeed(), 500.0f);
    EXPECT_FLOAT_EQ(clone->getSecondary()->getBaseSpeed(), 781.25f);
    EXPECT_FLOAT_EQ(clone->getSecondary()->getBaseInterval(), 0.5f);
    EXPECT_FLOAT_EQ(clone->getWingMan()->getSpeed(), 1200.0f);

    // Copies are never draggable.
    auto& dispatcher = engine->director().getEventDispatcher();
    // The check on the original shows that the lookup works; without it the negative result for
    // the clone would prove little.
    EXPECT_TRUE(dispatcher.hasListenersForTarget(fighter->getCraftLayout()));
    EXPECT_FALSE(dispatcher.hasListenersForTarget(clone->getCraftLayout()));

    // Removing the copies leaves the fighter in play in place.
    for (Fighter* c : clones)
        c->removeFromParent();
    // The step lets the pool release the removed copies. Their going must not clear the pointer to
    // a fighter that is still there.
    engine->step();
    EXPECT_EQ(Fighter::sharedFighter, fighter);
}

} // namespace
