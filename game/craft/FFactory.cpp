/*
 * Turns saved upgrade levels into a fighter with its weapons mounted. createCurFighter()
 * multiplies table values by level and star, adds the gem and medal, builds the craft and
 * registers it as the one in play. cloneCurFighter() skips the data store and reads the registered
 * fighter instead, so it needs createCurFighter() to have run first and that fighter to be still
 * alive.
 */
#include "game/craft/FFactory.h"

#include "game/craft/Fighter.h"
#include "game/craft/bullet/BulletKinds.h"
#include "game/craft/secondary/SecondaryKinds.h"
#include "game/craft/wingman/WingManKinds.h"
#include "game/data/GameConfigData.h"

#include <algorithm>

namespace {

// The product of two table numbers in 32-bit integers, then float arithmetic, then truncation.
int scaled(int perLevel, int level, float multiplier, int bonus = 0)
{
    // The bonus is added after the multiplier, so the star grade doesn't raise it. With 10 per
    // level, level 3, multiplier 1.5 and bonus 4, the result is 30 × 1.5 + 4 = 49.
    return static_cast<int>(static_cast<float>(perLevel * level) * multiplier + static_cast<float>(bonus));
}

float gunSpeed(EFighter_Type type)
{
    return type == EFighter_Forth ? FFactory::kFourthGunSpeed : FFactory::kGunSpeed;
}
float gunInterval(EFighter_Type type)
{
    return type == EFighter_Forth ? FFactory::kFourthGunInterval : FFactory::kGunInterval;
}

} // namespace

Fighter* FFactory::createCurFighter()
{
    return createCurFighter(*GameConfigData::sharedGameConfigData());
}

Fighter* FFactory::createCurFighter(GameConfigData& data)
{
    const FighterData record = *data.getCurFighter();
    const StoneData* gem = data.getCurStoneData();
    const MedalData* medal = data.getCurMedalData();
    // Clamped because the star indexes the multiplier table below.
    const int star = std::clamp(data.getFighterStar(), 0, kFighterStarMax);
    const EFighter_Type type = record.type;
    // Must come before the attack, life and armour tables are indexed by type.
    if (!isFighterType(type)) return nullptr;
    const float p = Fighter_Attr_Prom[star];

    // Each value grows with its own upgrade level: attack with mCurEMain, life with mCurLevel,
    // armour with mCurEBB. Without a gem or medal the bonus is 0.
    const int attack = scaled(Fighter_AD[type], record.mCurEMain, p, gem ? gem->value : 0);
    const int life = scaled(Fighter_MP[type], record.mCurLevel, p, medal ? medal->value : 0);
    const int armour = scaled(Fighter_ARM[type], record.mCurEBB, p);
    Fighter* fighter = Fighter::create(type, record.mCurLevel, life, armour, star, attack);
    if (!fighter) return nullptr;
    fighter->setTouchEvent();
    // Both pointers must name the same craft: cloneCurFighter() reads this one, while code that
    // knows only PlayerCraft uses the other.
    Fighter::sharedFighter = fighter;
    PlayerCraft::setCurrent(fighter);

    // The gem strengthens the main gun only; the medal only the life.
    fighter->addBullet(
        createBulletForType(type, record.mCurEMain, attack, gunSpeed(type), gunInterval(type)));
    // The attack is worked out anew from the secondary weapon's own level, since reusing the value
    // above would bring in the gem's bonus. The wingmen below do the same with theirs.
    fighter->addSecondary(createSecondaryForType(type, record.mCurESec,
                                                 scaled(Fighter_AD[type], record.mCurESec, p), gunSpeed(type),
                                                 gunInterval(type)));
    fighter->addWingMan(createWingManForType(
        type, record.mCurEWM, scaled(Fighter_AD[type], record.mCurEWM, p), kWingManSpeed, kWingManInterval));
    return fighter;
}

Fighter* FFactory::cloneCurFighter()
{
    Fighter* source = Fighter::sharedFighter;
    if (!source) return nullptr;
    const EFighter_Type type = source->getType();
    // Takes the current life and armour, which also become the copy's maximum: a source at 60 of
    // 100 gives a copy at 60 of 60. Score, buff factors and remaining invincibility aren't passed
    // on.
    Fighter* clone = Fighter::create(type, source->getLevel(), source->getLife(), source->getArmour(),
                                     source->getStar(), source->getAttack());
    if (!clone) return nullptr;
    // Fresh weapons at stage 1; the secondary weapon starts from the speed its missiles fly at
    // now, the others from what they were built with.
    if (const Bullet* gun = source->getBullet())
        clone->addBullet(createBulletForType(type, gun->getLevel(), gun->getAttack(), gun->getBaseSpeed(),
                                             gun->getBaseInterval()));
    if (const Secondary* secondary = source->getSecondary())
        clone->addSecondary(createSecondaryForType(type, secondary->getLevel(), secondary->getAttack(),
                                                   secondary->getCurrentSpeed(),
                                                   secondary->getBaseInterval()));
    if (const WingMan* wingMen = source->getWingMan())
        clone->addWingMan(createWingManForType(type, wingMen->getLevel(), wingMen->getAttack(),
                                               wingMen->getSpeed(), wingMen->getInterval()));
    return clone;
}
