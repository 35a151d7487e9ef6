#pragma once

class Fighter;
class GameConfigData;

// Builds battle-ready fighters from the data store: the current fighter's record, the star
// grade, the inlaid gem and the medal give the attack of each weapon group, life and armour.
class FFactory {
public:
    // The current fighter with its three weapon groups, draggable, made the fighter in play
    // (Fighter::sharedFighter and PlayerCraft::current()); auto-released, not yet on a scene.
    static Fighter* createCurFighter();
    // The same from a given data store (tools and tests).
    static Fighter* createCurFighter(GameConfigData& data);
    // A copy of the fighter in play as it is now (buffed attack included), with fresh weapons
    // at stage 1; not draggable, and the fighter in play stays the same. nullptr when there is
    // no fighter in play.
    static Fighter* cloneCurFighter();

    // Creation constants of the weapon groups.
    static constexpr float kGunSpeed = 500.0f;
    static constexpr float kGunInterval = 0.5f;
    static constexpr float kFourthGunSpeed = 600.0f; // fighter type 3
    static constexpr float kFourthGunInterval = 0.6f;
    static constexpr float kWingManSpeed = 1200.0f;
    static constexpr float kWingManInterval = 0.8f;
};
