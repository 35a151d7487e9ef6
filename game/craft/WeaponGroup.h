#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Sprite.h"
#include "game/data/FighterData.h"

#include <initializer_list>
#include <vector>

namespace engine {
class Animation;
class FiniteTimeAction;
class Node;
} // namespace engine

class Fighter;

// What the battle asks of each of the fighter's three weapon groups (main gun, secondary weapon,
// wingmen). Each group is a node attached to its fighter; its bullets are its children.
//
// The collision step walks getBulletList() in order and, at the first bullet that hits, calls
// bulletDie(bullet) and stops walking that group for the frame: bulletDie erases the bullet from
// the list, so no walk may go on over it.
class WeaponGroup {
public:
    using BulletList = std::vector<engine::RefPtr<engine::Sprite>>;

    // Bullets in flight, in firing order; the list holds one reference to each.
    const BulletList& getBulletList() const { return _bullets; }

    // Damage of every bullet of this group; the endless-mode factor rewrites it in place.
    int getAttack() const { return _attack; }
    void setAttack(int attack) { _attack = attack; }

    // 1-3, or 4 during the ten-second maximum.
    int getFireStage() const { return _fireStage; }
    EFighter_Type getType() const { return _type; }
    // The upgrade level the group was built with (copied when the fighter is cloned).
    int getLevel() const { return _level; }

    // Raises the fire stage by `stages`; a sum above 3 starts (or restarts) the ten-second
    // maximum. Every call restarts the fire timer, so the next volley is one new interval away.
    // Stages 2 and up fire faster and their bullets fly faster (planLevelUp), unless the group
    // keeps its pace (the wingmen), in which only the stage moves.
    virtual void BulletLevelUp(int stages);
    // Timer call-back ending the maximum: back to the stage-3 volley at the built interval; the
    // speed stays at the stage-3 speed.
    virtual void DegradeMAX(float);
    // Fire-timer call-backs of stages 1, 2, 3 and 4 (the argument is ignored).
    virtual void ShootBulletOne(float) { fireVolley(0); }
    virtual void ShootBulletThree(float) { fireVolley(1); }
    virtual void ShootBulletFive(float) { fireVolley(2); }
    virtual void ShootBulletSeven(float) { fireVolley(3); }
    // A bullet that hit an enemy: the hit burst "bullet/ziDTX.plist" where it was, then
    // removeBullet. Bursts remove themselves once played out.
    virtual void bulletDie(engine::Node* bullet);
    // Takes a bullet off the screen (stopping its flight) and out of the list. Null does
    // nothing; a bullet no longer in the list is only taken off the screen.
    void removeBullet(engine::Node* bullet);
    // Cancels the fire timers (the wingmen keep following the fighter). Nothing in the game
    // calls it.
    virtual void StopBulletShoot();
    // Takes off the bullets wholly past an edge of `window` (world space) that their flight
    // never comes back over: they can hit nothing and are never seen again, yet a slanted
    // missile would fly on for seconds. Answers how many went.
    std::size_t retireEscapedBullets(const engine::Rect& window);
    // The edges of the window a flight never comes back over once past them: those that every
    // leg of it (the moves, in order) leaves behind or runs along. A bullet that never moves
    // sideways stays past either side.
    enum Escape : unsigned char { kEscapeLeft = 1, kEscapeRight = 2, kEscapeBottom = 4, kEscapeTop = 8 };
    static unsigned char escapesOf(std::initializer_list<engine::Vec2> legs);

    // Speed and interval as built (a clone is built from these), and the speed bullets fly now.
    float getBaseSpeed() const { return _baseSpeed; }
    float getBaseInterval() const { return _baseInterval; }
    float getCurrentSpeed() const { return _currentSpeed; }

    // Seconds the maximum fire stage lasts.
    static constexpr float kMaximumSeconds = 10.0f;

protected:
    WeaponGroup() = default;
    virtual ~WeaponGroup();
    WeaponGroup(const WeaponGroup&) = delete;
    WeaponGroup& operator=(const WeaponGroup&) = delete;

    // Stores the group's numbers at fire stage 1 and starts ShootBulletOne every `interval`
    // seconds; the timer runs once the group is on stage. `keepsPace`: the stages never change
    // the speed or the interval.
    void startFiring(EFighter_Type type, int level, int attack, float speed, float interval,
                     bool keepsPace = false);
    // The volley of stage index 0-3.
    virtual void fireVolley(int stageIndex) = 0;
    // Called after the fire timers were all cancelled, to start again the group's own timers.
    virtual void timersCancelled() {}

    // The node the bullets and bursts are children of (the group itself).
    virtual engine::Node* weaponNode() = 0;
    // The fighter the group is attached to, or nullptr while unattached.
    Fighter* fighter();
    // Adds a new bullet sprite to the group (z-order 0) and to the end of the list; `escapes`
    // (escapesOf its flight) lets retireEscapedBullets take it off once it is past those edges.
    void addBullet(engine::Sprite* bullet, unsigned char escapes = 0);
    // The call that ends every flight: removeBullet for the flying node.
    engine::FiniteTimeAction* removeAtEnd();
    // Three frames "file pattern" %d = first, first + 1, first + 2, 0.05 s each.
    static engine::Animation* threeFrameAnimation(const char* pattern, int first);

    // Where a level-up by `stages` from `stage` leads, for a weapon built with `baseSpeed` and
    // `baseInterval` whose bullets now fly at `speed`: the stage (4 = maximum), the seconds
    // between volleys and the bullet speed. Stage 2 is 1.25 × the speed at 0.8 × the interval,
    // stage 3 1.25² at 0.8², the maximum 1.25² at 0.8⁵; stages of 1 or less keep the speed.
    struct FirePlan {
        int stage;
        float interval;
        float speed;
    };
    static FirePlan planLevelUp(int stage, int stages, float baseSpeed, float baseInterval, float speed);

    BulletList _bullets;
    std::vector<unsigned char> _escapes;   // each bullet's, in the list's order
    EFighter_Type _type = EFighter_First;
    int _attack = 0;
    int _level = 0;
    int _fireStage = 1;
    float _baseSpeed = 0.0f;
    float _baseInterval = 0.0f;
    float _currentSpeed = 0.0f;

private:
    void cancelTimers();
    void scheduleVolley(int stage, float interval);

    bool _keepsPace = false;
};

// The member of a weapon family for fighter `type`, built by its create(level, attack, speed,
// interval); Kinds are the family's five classes in fighter-type order. Answers nullptr for a
// type outside 0-4 or a set-up that failed.
template <typename Family, typename... Kinds>
Family* createKindForType(EFighter_Type type, int level, int attack, float speed, float interval)
{
    static_assert(sizeof...(Kinds) == kFighterTypeCount, "one kind for each fighter type");
    using Factory = Family* (*)(int, int, float, float);
    static constexpr Factory kFactories[] = {
        [](int l, int a, float s, float i) -> Family* { return Kinds::create(l, a, s, i); }...};
    return isFighterType(type) ? kFactories[type](level, attack, speed, interval) : nullptr;
}
