#pragma once

#include "game/data/GameConfigData.h"
#include "game/sim/BattleRunner.h"
#include "game/sim/JsonObject.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a designer chooses about how the simulated player plays.
enum class BuyPlan {
    Balanced,        // the lowest of the four upgrade groups first, then the gem and medal tracks
    MainFirst,       // the main gun to its top, then balanced
    GemsFirst,       // the gem and medal tracks first, then balanced
    CheapestFirst,   // whatever costs the fewest coins next
};
enum class SwitchPlan {
    Never,       // flies the fighter it starts with
    Strongest,   // flies the unlocked fighter with the most power
};
enum class SideMode {
    None,       // a stage it cannot pass is left for the best-paying stage won
    Endless,    // an endless battle there instead
    Training,   // a training battle there instead
};

enum class DiamondPlan {
    Keep,      // diamonds are kept (the `gems` buying plan still buys the shop's gems and medals)
    Stamina,   // the shop's stamina when there is too little left for a battle
    Shop,      // the shop's five daily goods, the stamina only when there is too little for a battle
    Hunts,     // premium treasure hunts until the fourth fighter is unlocked, then as Shop
};

struct Strategy {
    BuyPlan buy = BuyPlan::Balanced;
    DiamondPlan diamonds = DiamondPlan::Keep;
    SwitchPlan switchFighter = SwitchPlan::Never;
    SideMode side = SideMode::None;
    int retryLimit = 3;    // losses in a row at the next stage before it farms
    int farmBattles = 3;   // battles elsewhere before the next stage is tried again
};

// A day of play: sessions spread evenly from firstHour to lastHour (UTC), each this long.
struct DayModel {
    int sessions = 3;
    int sessionMinutes = 20;
    int firstHour = 8;
    int lastHour = 22;
    int menuSeconds = 30;   // between two battles: results, upgrades, the stage map
};

struct CareerPlan {
    std::uint64_t seed = 1;
    Strategy strategy;
    DayModel day;
    int maxDays = 30;       // 0: no limit
    int maxBattles = 0;     // 0: no limit
    PilotKind pilot = PilotKind::Human;
    PilotSkill skill = PilotSkill::casual();
    std::string startSave;   // a save document; "" is a new profile
    long start = BattlePlan::kDefaultNow;
    double maxBattleMinutes = 15.0;
    std::string savesFolder;   // when set, each battle's starting save goes there (for its replay line)
};

// The currencies the ledger follows.
enum class Currency { Coin, Diamond, Gem, Medal, Piece, Stamina, Experience, SecKill, Shield, Count };
constexpr int kCurrencyCount = static_cast<int>(Currency::Count);
const char* currencyName(Currency c);

struct StageRecord {
    int tries = 0, losses = 0;   // up to and with the first clear
    int firstClearBattle = -1;   // the career's battle number (1-based)
    double firstClearHours = -1; // since the career began
    int firstClearDay = -1;      // 1-based
    double clearSeconds = 0;     // the first clear's length
    int hitsToDie = -1;          // on the first try: the craft's life and armour over the hardest hit (-1: no hit)
    int bossLife = -1;
    int craftPower = 0;          // on the first try
};

struct UpgradeBought {
    int battle = 0, day = 0;
    double hours = 0;
    std::string what;   // "main 3", "gem 2", "star 1", "fighter 2", "shop gems", "hunt 3"
    int price = 0;
};

struct DayLedger {
    // currency -> source or sink -> amount (sinks negative)
    std::array<std::map<std::string, long long>, kCurrencyCount> flows;
    std::array<long long, kCurrencyCount> start{}, end{};
    bool balances() const;
};

struct CareerResult {
    CareerPlan plan;
    std::string error;
    int battles = 0;
    int days = 0;
    double hours = 0;
    int lastCleared = -1;   // the highest stage index cleared
    std::string stopped;    // "cleared", "days", "battles"
    std::array<StageRecord, GameConfigData::kLevelCount> stages;
    std::vector<DayLedger> ledger;
    std::vector<UpgradeBought> upgrades;
    long long experienceWasted = 0;   // paid while the fighter was at its top level
    long long staminaLostAtCap = 0;   // points that would have come back but for the cap
    int staminaLow = 0, staminaHigh = 0;   // the least and most stamina seen
    bool staminaInRange = true;   // never below 0, above the cap only after a reward that may pass it
};

// Plays one career. Every battle is written to `battleLog` (one JSON line each, with the
// battle-sim command line that replays it) when it is given.
CareerResult playCareer(BattleRunner& runner, const CareerPlan& plan, std::FILE* battleLog = nullptr);

// The career as one JSON object.
JsonObject careerJson(const CareerResult& career);
// The command line that plays one battle of a career again.
std::string replayCommand(const BattlePlan& battle, const std::string& savePath);

const char* buyPlanName(BuyPlan plan);
bool readBuyPlan(const std::string& word, BuyPlan& out);
const char* switchPlanName(SwitchPlan plan);
bool readSwitchPlan(const std::string& word, SwitchPlan& out);
const char* diamondPlanName(DiamondPlan plan);
bool readDiamondPlan(const std::string& word, DiamondPlan& out);
const char* sideModeName(SideMode mode);
bool readSideMode(const std::string& word, SideMode& out);
