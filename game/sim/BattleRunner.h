#pragma once

#include "game/combat/BattleSetup.h"
#include "game/sim/Autopilot.h"
#include "game/sim/BattleObserver.h"
#include "game/sim/JsonObject.h"

#include <string>

class BattleInputSource;

// Who flies a simulated battle.
enum class PilotKind {
    Auto,         // the autopilot
    Idle,         // nobody: the craft stays where it starts (reward popups are still confirmed)
    Invincible,   // the autopilot, with the craft never hit (timing, soak)
    Human,        // flies like a casual player: the plan's skill (reaction, finger, look-ahead, misjudging)
};

// The craft's progress for a battle; -1 keeps what the profile says.
struct CraftProgress {
    int fighter = -1;
    int level = -1;
    int main = -1;
    int secondary = -1;
    int wingmen = -1;
    int armour = -1;
    int star = -1;
};

// A simulated battle: the battle's set-up (mode, stage, endless factors, training hits) and how the
// run goes.
struct BattlePlan : BattleSetup {
    static constexpr long kDefaultNow = 1798761600;   // 2027-01-01 00:00 UTC: repeatable by default
    BattlePlan() = default;
    explicit BattlePlan(const BattleSetup& setup) : BattleSetup(setup) {}

    long now = kDefaultNow;
    double maxMinutes = 15.0;   // simulated
    PilotKind pilot = PilotKind::Auto;
    // The human pilot's skill. Its seed is mixed with the battle's clock, mode and stage, so every
    // battle has its own draws and the same plan the same ones.
    PilotSkill skill = PilotSkill::casual();
    CraftProgress craft;
};

// The pilot the plan names, as it flies the plan's battle.
Autopilot makePilot(const BattlePlan& plan);

// The craft as the battle assembled it.
struct CraftSheet {
    int type = 0, level = 0, star = 0, life = 0, armour = 0, attack = 0;
    int mainAttack = 0, secondaryAttack = 0, wingmenAttack = 0;
};

// What the stage-clear screen credited.
struct StageClearPay {
    int coin = 0, exp = 0, extraCoin = 0, extraExp = 0, extraStone = 0, extraMedal = 0;
};

struct BattleResult {
    BattlePlan plan;
    std::string error;   // why the battle could not start; nothing else is set then
    CraftSheet craft;
    std::string result;  // "victory", "defeat" or "timeout"
    int stars = 0;
    int score = 0;
    long frames = 0;     // from the battle's first step to its end
    int lifeLeft = 0;
    int armourLeft = 0;
    int waves = 0;
    BattleTally tally;
    StageClearPay paid;
    bool started() const { return error.empty(); }
    double seconds() const { return static_cast<double>(frames) / 60.0; }
};

// The result as one JSON object (an "error" key and no "result" for a battle that did not start).
JsonObject resultJson(const BattleResult& result);

// Runs whole battles with no window and no real time: the shared data store is set from a profile
// and the plan, the battle scene is started, and each frame the input source is asked for the
// frame's touches and wall clock, which are delivered before the frame's step. Nothing else feeds
// the battle, so the same profile, plan and input give the same battle. The battle goes through
// the game's own scenes to its result screen.
//
// The engine must be set up for it (search paths on an asset tree); each run resets the Director.
class BattleRunner {
public:
    BattleRunner();
    ~BattleRunner();
    BattleRunner(const BattleRunner&) = delete;
    BattleRunner& operator=(const BattleRunner&) = delete;

    // The save document every battle starts from; "" (the default) is a new player's profile.
    // Answers false when the document is not a profile.
    bool setProfile(const std::string& saveDocument);

    // Runs one battle to its end, the timeout, or its result screen. With no input source the
    // plan's pilot flies.
    BattleResult run(const BattlePlan& plan, BattleInputSource* input = nullptr,
                     BattleObserver::EventSink events = {});

    // Sets the Director up as the battle expects it: 480 × 800 design and frame size, 1/60 s.
    static void prepareDirector();

    // What run() does before the battle is built, for a battle played elsewhere (a replay in the
    // window): "" or why the plan cannot be played; then the shared data store set from the
    // profile and the plan, saving into the runner's own folder.
    std::string checkPlan(const BattlePlan& plan);
    void applyPlan(const BattlePlan& plan);
    // Where the battles save: the runner's own folder.
    std::string scratchSavePath() const;

private:
    std::string _profile;
    std::string _scratch;   // a folder of our own: the battle saves, never into the player's file
};
