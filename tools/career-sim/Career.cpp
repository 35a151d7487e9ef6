/*
 * Plays whole careers on a simulated clock: days made of sessions, sessions made of battles, with
 * claims and purchases between them as the strategy says. Career works on the game's one shared
 * store, which the battle runner changes too, and finds out what a step did by comparing
 * holdings() before and after it. Those differences go into a ledger per day, named by source, so
 * that a day's start plus its flows gives its end. Time moves through setClock() alone: runOpen()
 * lets it pass with the game open, reopen() accounts for the time it was closed. The store and the
 * fixed clock are shared by the whole process, so two careers cannot run at once.
 */
#include "tools/career-sim/Career.h"

#include "engine/core/Clock.h"
#include "game/data/Progression.h"
#include "game/sim/BattleNames.h"
#include "game/sim/PilotOptions.h"
#include "game/support/Random.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

using progression::Outcome;

namespace {

constexpr long kDay = 86400;

// The name and read functions at the end of the file both go through these tables, so a word that
// is printed can be read back.
const NamedWord<BuyPlan> kBuyPlans[] = {{BuyPlan::Balanced, "balanced"},
                                    {BuyPlan::MainFirst, "main"},
                                    {BuyPlan::GemsFirst, "gems"},
                                    {BuyPlan::CheapestFirst, "cheapest"}};
const NamedWord<SwitchPlan> kSwitchPlans[] = {{SwitchPlan::Never, "never"}, {SwitchPlan::Strongest, "strongest"}};
const NamedWord<DiamondPlan> kDiamondPlans[] = {{DiamondPlan::Keep, "keep"},
                                                {DiamondPlan::Stamina, "stamina"},
                                                {DiamondPlan::Shop, "shop"},
                                                {DiamondPlan::Hunts, "hunts"}};
const NamedWord<SideMode> kSideModes[] = {{SideMode::None, "none"}, {SideMode::Endless, "endless"}, {SideMode::Training, "training"}};


// What the ledger counts, read off the store.
std::array<long long, kCurrencyCount> holdings(GameConfigData& data)
{
    std::array<long long, kCurrencyCount> h{};
    h[int(Currency::Coin)] = data.getCurCoin();
    h[int(Currency::Diamond)] = data.getDiamond();
    h[int(Currency::Gem)] = data.getCurStone();
    h[int(Currency::Medal)] = data.getCurMedal();
    h[int(Currency::Piece)] = data.GetCurfighterPieces();
    h[int(Currency::Stamina)] = data.getCurPS();
    long long exp = 0;
    // Summed over all fighters, so that switching the fighter does not look like a gain or a loss.
    for (FighterData* f : data.getAllFighter()) exp += f->mCurEXP;
    h[int(Currency::Experience)] = exp;
    h[int(Currency::SecKill)] = data.getSecKill();
    h[int(Currency::Shield)] = data.getInvincibility();
    return h;
}

// The shop's goods by slot, as the ledger and the purchases name them.
const char* const kShopGoodNames[progression::kShopGoodsCount] = {"gems", "medals", "stamina", "coins", "experience",
                                                                 "bulk coins"};
// The place of stamina in the names above. spendDiamonds() treats this slot apart from the other
// goods.
constexpr int kShopStaminaSlot = 2;
// A reward popup's time on the clock: each draw of a hunt reseeds the game's random numbers from it.
constexpr long kPopupSeconds = 5;

const char* groupName(progression::UpgradeGroup g)
{
    // In the order of the enum, whose value is the index.
    static const char* const names[] = {"main", "secondary", "wingmen", "armour"};
    return names[static_cast<int>(g)];
}

// One career being played: the clock, the store and what is recorded.
class Career {
public:
    // Multiplying by an odd constant modulo 2^64 maps different seeds to different generator
    // states, and the addition turns seed 0 into 1. The log may be null, and no battle lines are
    // written then.
    Career(BattleRunner& runner, const CareerPlan& plan, std::FILE* log)
        : _runner(runner), _plan(plan), _log(log), _random(plan.seed * 0x9e3779b97f4a7c15ULL + 1)
    {
        _result.plan = plan;
    }

    CareerResult play();

private:
    GameConfigData& data() { return *GameConfigData::sharedGameConfigData(); }
    // Both clocks move together: the career counts days by _now, while the game's code reads the
    // wall clock. Moving one alone would date the store's changes differently from the ledger's.
    void setClock(long t)
    {
        _now = t;
        engine::WallClock::setFixed(t);
    }
    // Days count from 1 and from the career's start, not from a calendar midnight: 86399 s after
    // the start is day 1, 86400 s is day 2.
    int day() const { return static_cast<int>((_now - _plan.start) / kDay) + 1; }
    double hours() const { return static_cast<double>(_now - _plan.start) / 3600.0; }
    DayLedger& today();
    // Books what changed since `before` under `source` (or the sinks' names for losses).
    void book(const std::array<long long, kCurrencyCount>& before, const std::string& source);
    void closeDay();
    void watchStamina(const std::string& source);
    // The clock runs on to `t` with the game open: the stamina scheduler's points, and those the
    // cap swallows.
    void runOpen(long t);
    // The game starts again after being closed: the stamina regained while closed.
    void reopen();
    void signIn();
    // What is free between battles: earned chests, the bronze card, finished tasks, nebula awards,
    // wishes (each pays back more than it costs), today's free hunts.
    void claimFree();
    // Diamonds spent as the strategy says; true when something was bought.
    bool spendDiamonds();
    bool buyShopGood(int slot);
    bool huntPremium();
    void shop();
    // After a session's start and each battle: what is free, what diamonds buy, what coins buy.
    void betweenBattles()
    {
        claimFree();
        spendDiamonds();
        shop();
    }
    bool buyUpgradeOnce(bool mainOnly, bool cheapest);
    bool raiseTracksOnce();
    void switchFighter();
    bool finished() const;
    // Plays one battle now; false when there is no stamina for it.
    bool playBattle();
    void logBattle(const BattlePlan& plan, const BattleResult& r, const std::string& savePath);

    BattleRunner& _runner;
    CareerPlan _plan;
    std::FILE* _log;
    std::mt19937_64 _random;
    CareerResult _result;
    long _now = 0;
    long _capSince = -1;       // the stamina has stood at the cap since then (open game)
    long _countedUntil = 0;    // the points lost to the cap are counted up to this moment
    // Counts losses at the newest unlocked stage; a win there or the start of farming sets it back
    // to 0.
    int _lossesInARow = 0;
    // Battles still to be played elsewhere before the newest stage is tried again.
    int _farmLeft = 0;
    // The most coins a clear of each stage has paid; 0 marks a stage that offers nothing to farm.
    std::array<long long, GameConfigData::kLevelCount> _bestPay{};
    bool _clearedAll = false;
    // The stamina at the last check, by which watchStamina() tells a rise from a fall.
    int _staminaBefore = 0;
};

DayLedger& Career::today()
{
    const std::size_t d = static_cast<std::size_t>(std::max(1, day()));
    // Days on which nothing was booked get an entry too. If the last entry is day 2 and the clock
    // stands in day 5, days 3, 4 and 5 are added, the first two without flows, and the index below
    // stays valid.
    while (_result.ledger.size() < d) {
        // A day starts as the day before ended: whatever the new day's first change is, it is
        // booked on the new day.
        DayLedger fresh;
        fresh.start = _result.ledger.empty() ? holdings(data()) : _result.ledger.back().end;
        fresh.end = fresh.start;
        _result.ledger.push_back(fresh);
    }
    return _result.ledger[d - 1];
}

void Career::book(const std::array<long long, kCurrencyCount>& before, const std::string& source)
{
    // The caller takes `before` right ahead of the step it books. Anything already booked in
    // between would be counted a second time.
    const auto after = holdings(data());
    DayLedger& ledger = today();
    for (int c = 0; c < kCurrencyCount; ++c) {
        const long long change = after[c] - before[c];
        // The test keeps sources that changed nothing out of the ledger, since the lookup itself
        // would create an entry. Coins going from 500 to 420 add -80 under the source.
        if (change != 0) ledger.flows[c][source] += change;
    }
    ledger.end = after;
    watchStamina(source);
}

void Career::watchStamina(const std::string& source)
{
    // Only a battle's rewards and bought stamina may lift the stamina past the cap; regaining,
    // sign-ins and chests stop there.
    const int ps = data().getCurPS();
    _result.staminaLow = std::min(_result.staminaLow, ps);
    _result.staminaHigh = std::max(_result.staminaHigh, ps);
    if (ps < 0) _result.staminaInRange = false;
    // A rise is what counts: paying for a battle may leave the stamina above the cap without
    // breaking the rule. The source names are compared as text and have to match those passed to
    // book() and watchStamina().
    if (ps > GameConfigData::kPSCap && ps > _staminaBefore && source != "battle" && source != "shop stamina")
        _result.staminaInRange = false;
    _staminaBefore = ps;
}

void Career::closeDay()
{
    // This is the day the clock stands in, which can be the following one when the last session
    // ran on past its day.
    DayLedger& ledger = today();
    ledger.end = holdings(data());
}

void Career::runOpen(long t)
{
    GameConfigData& d = data();
    // The scheduler checks every second: a point comes the moment an interval has passed since
    // the last gain, and none while the stamina is at or above the cap.
    while (true) {
        if (d.getCurPS() >= GameConfigData::kPSCap) {
            // Counting starts at the latest of the present, the last point gained and the moment
            // already counted up to, so no interval is counted twice.
            if (_capSince < 0) _capSince = std::max<long>({_now, static_cast<long>(d.getPSTime()), _countedUntil});
            const long lost = (t - _capSince) / GameConfigData::kPSInterval;
            _result.staminaLostAtCap += lost;
            // Moved by whole intervals, so the remainder is carried over: after 2.5 intervals at
            // the cap, 2 points are counted as lost and the half goes towards the next call.
            _capSince += lost * GameConfigData::kPSInterval;
            _countedUntil = _capSince;
            setClock(t);
            return;
        }
        // Below the cap nothing is being lost, so the next stay at the cap starts its own count.
        _capSince = -1;
        const long due = static_cast<long>(d.getPSTime()) + GameConfigData::kPSInterval;
        if (due > t) break;
        const auto before = holdings(d);
        // The clock goes to the moment of the point before the point is given, so that it is
        // booked on the right day. A point that was due earlier must not turn the clock back,
        // hence the maximum.
        setClock(std::max(due, _now));
        progression::regainStaminaPoint(d);
        // Booked one at a time, because a long stretch can cross from one day into the next.
        book(before, "regained");
    }
    setClock(t);
}

void Career::reopen()
{
    GameConfigData& d = data();
    const long elapsed = _now - d.getPSTime();
    // Worked out before the store regains its points, together with the stamina held. A last gain
    // that lies ahead of the clock counts as nothing due.
    const long due = std::max(0L, elapsed / GameConfigData::kPSInterval);
    const int before = d.getCurPS();
    const auto held = holdings(d);
    d.regainPSWhileClosed();
    book(held, "regained");
    // Closed below the cap with seven intervals due and four points gained, three are lost.
    const long gained = std::max(0, d.getCurPS() - before);
    // Closed below the cap: the points due past what the start gave were lost to the cap. Closed
    // at the cap: every interval since the losses were last counted.
    if (before < GameConfigData::kPSCap) _result.staminaLostAtCap += std::max(0L, due - gained);
    else _result.staminaLostAtCap += std::max(0L, (_now - std::max(_countedUntil, _capSince)) / GameConfigData::kPSInterval);
    // The losses up to now are settled, so runOpen() must not count that time again. If the start
    // filled the stamina, a new stay at the cap begins here.
    _countedUntil = _now;
    _capSince = d.getCurPS() >= GameConfigData::kPSCap ? _now : -1;
}

void Career::signIn()
{
    GameConfigData& d = data();
    auto before = holdings(d);
    // Called at the start of each session. Only a sign-in that is done gets booked, so a refused
    // one leaves no trace in the ledger.
    if (progression::signInNovice(d) == Outcome::Done) book(before, "novice sign-in");
    // Taken again, or the novice reward would also be booked as a daily one.
    before = holdings(d);
    // The daily cycle waits for the novice one. The test comes after the novice sign-in, so it
    // already sees a novice cycle completed a moment ago.
    if (progression::noviceSignInDone(*d.getNovDaily()) && progression::signInCycle(d) == Outcome::Done)
        book(before, "daily sign-in");
    d.writeData();
}

void Career::claimFree()
{
    GameConfigData& d = data();
    for (int i = 0; i < kGKBaoXiangCount; ++i) {
        const auto before = holdings(d);
        const Outcome opened = progression::openStageChest(d, i);
        if (opened == Outcome::NotEarned) break;   // they are earned in order
        // A chest that is refused for another reason than not being earned is passed over, and the
        // ones after it are still tried.
        if (opened == Outcome::Done) book(before, "stage chest");
    }
    auto before = holdings(d);
    if (progression::claimBronzeCard(d) == Outcome::Done) book(before, "bronze card");
    for (int type = 0; type < kAchievementTypeCount; ++type) {
        before = holdings(d);
        // A task type may have several rewards waiting; they are claimed until one is refused and
        // booked as a single sum.
        while (progression::claimAchievement(d, type) == Outcome::Done) {}
        book(before, "task");
    }
    d.ReNewNebulaAward();   // as the nebula screen does when it opens
    for (int i = 0; i < kNebulaAwardCount; ++i) {
        before = holdings(d);
        if (progression::claimNebulaAward(d, i) == Outcome::Done) book(before, "nebula award");
    }
    // Every wish brings back more diamonds than it costs.
    while (const DiamondLottery* grade = d.getCurDiamondLotterys()) {
        // Copied before the wish, because afterwards the store may already stand at the next
        // grade, and the list has to name the wish that was made.
        const int price = grade->cost, number = grade->grade + 1;
        before = holdings(d);
        if (progression::wishDiamonds(d) != Outcome::Done) break;
        book(before, "wish");
        _result.upgrades.push_back({_result.battles, day(), hours(), "wish " + std::to_string(number), price});
    }
    while (progression::freeHuntsLeft(d) > 0) {
        // The clock moves first because runOpen() books the stamina regained on the way. With the
        // holdings taken earlier, that stamina would be booked again as part of the hunt.
        runOpen(_now + kPopupSeconds);
        before = holdings(d);
        if (progression::huntFree(d, nullptr) != Outcome::Done) break;
        book(before, "free hunt");
    }
    d.writeData();
}

bool Career::buyShopGood(int slot)
{
    GameConfigData& d = data();
    // Read before the purchase, so that the list shows what this one cost even if buying changes
    // the price.
    const int price = progression::shopGood(d, slot).price;
    const auto before = holdings(d);
    if (progression::buyShopGood(d, slot) != Outcome::Done) return false;
    // For the stamina slot this gives "shop stamina", the very text watchStamina() lets pass the
    // cap; renaming the good means changing it there as well.
    const std::string what = std::string("shop ") + kShopGoodNames[slot];
    book(before, what);
    _result.upgrades.push_back({_result.battles, day(), hours(), what, price});
    return true;
}

bool Career::huntPremium()
{
    GameConfigData& d = data();
    // The popup's seconds pass even if the hunt is then refused. The holdings are read after them,
    // as with the free hunts.
    runOpen(_now + kPopupSeconds);
    const auto before = holdings(d);
    if (progression::huntPremium(d, nullptr) != Outcome::Done) return false;
    book(before, "premium hunt");
    _result.upgrades.push_back({_result.battles, day(), hours(), "hunt " + std::to_string(d.getHTreasure()),
                                progression::kPremiumHuntPrice});
    return true;
}

bool Career::spendDiamonds()
{
    GameConfigData& d = data();
    bool any = false;
    // Gems first means the shop's gems and medals, slots 0 and 1, come before whatever the diamond
    // plan wants. The purchase stands to the left of `||` so that an earlier success does not skip
    // it.
    if (_plan.strategy.buy == BuyPlan::GemsFirst)
        for (int slot : {0, 1}) any = buyShopGood(slot) || any;
    const DiamondPlan plan = _plan.strategy.diamonds;
    // Hunting goes on until this fighter has a level above 0 or a hunt is refused, for instance
    // for want of diamonds.
    if (plan == DiamondPlan::Hunts)
        while (d.getFighter(EFighter_Forth)->mCurLevel <= 0 && huntPremium()) any = true;
    // Under the hunting plan the diamonds are held back from the shop, stamina included, until the
    // hunts have reached their goal.
    const bool huntsDone = plan != DiamondPlan::Hunts || d.getFighter(EFighter_Forth)->mCurLevel > 0;
    if ((plan == DiamondPlan::Shop || plan == DiamondPlan::Hunts) && huntsDone)
        for (int slot = 0; slot < progression::kShopLimitedCount; ++slot)
            if (slot != kShopStaminaSlot) any = buyShopGood(slot) || any;
    // Stamina is bought when it runs out, not to pass the cap while the clock would bring it back.
    if (plan != DiamondPlan::Keep && huntsDone && d.getCurPS() < progression::kBattleStaminaCost)
        any = buyShopGood(kShopStaminaSlot) || any;
    if (any) d.writeData();
    // play() uses the answer after running out of stamina, to decide whether another try at a
    // battle makes sense.
    return any;
}

// Buys one level of one group: the one with the lowest level, or the lowest price if `cheapest` is
// set. If the group picked cannot be bought the answer is false, and no other group is tried in
// its place. Callers repeat it until then, which raises the levels evenly.
bool Career::buyUpgradeOnce(bool mainOnly, bool cheapest)
{
    GameConfigData& d = data();
    FighterData* f = d.getCurFighter();
    using progression::UpgradeGroup;
    int pick = -1;
    for (int g = 0; g < progression::kUpgradeGroupCount; ++g) {
        const auto group = static_cast<UpgradeGroup>(g);
        if (mainOnly && group != UpgradeGroup::Main) continue;
        // Groups at the maximum leave the choice; with none left, pick stays -1 and nothing is
        // bought.
        if (progression::upgradeLevel(*f, group) >= kWeaponLevelMax) continue;
        if (pick < 0) {
            pick = g;
            continue;
        }
        const auto best = static_cast<UpgradeGroup>(pick);
        const bool better = cheapest ? progression::upgradePrice(*f, group) < progression::upgradePrice(*f, best)
                                     : progression::upgradeLevel(*f, group) < progression::upgradeLevel(*f, best);
        // Equal groups keep the earlier one: with levels 3, 2, 2 and 4 the second group is picked,
        // not the third.
        if (better) pick = g;
    }
    if (pick < 0) return false;
    const auto group = static_cast<UpgradeGroup>(pick);
    const int price = progression::upgradePrice(*f, group);
    const auto before = holdings(d);
    if (progression::buyUpgrade(d, f->type, group) != Outcome::Done) return false;
    book(before, std::string("upgrade ") + groupName(group));
    // The level is read after the purchase, so the list names the level reached, while the price
    // was taken before it and is the one paid.
    _result.upgrades.push_back({_result.battles, day(), hours(),
                                std::string(groupName(group)) + " " + std::to_string(progression::upgradeLevel(*f, group)),
                                price});
    return true;
}

bool Career::raiseTracksOnce()
{
    GameConfigData& d = data();
    bool any = false;
    for (auto track : {progression::BonusTrack::Gem, progression::BonusTrack::Medal}) {
        const int price = progression::bonusTrackPrice(d, track);
        const auto before = holdings(d);
        // A refusal goes on to the other track, so a gem track that cannot be raised does not hold
        // up the medal track.
        if (progression::raiseBonusTrack(d, track) != Outcome::Done) continue;
        const bool gem = track == progression::BonusTrack::Gem;
        book(before, gem ? "gem track" : "medal track");
        _result.upgrades.push_back({_result.battles, day(), hours(),
                                    std::string(gem ? "gem " : "medal ") +
                                        std::to_string(gem ? d.getStoneLevel() : d.getMedalLevel()),
                                    price});
        any = true;
    }
    return any;
}

void Career::shop()
{
    GameConfigData& d = data();
    // The plan changes what gets the first call on the coins. The general rounds after it run
    // under all plans: upgrades of any group, then the tracks with what is left.
    const BuyPlan plan = _plan.strategy.buy;
    if (plan == BuyPlan::GemsFirst)
        while (raiseTracksOnce()) {}
    if (plan == BuyPlan::MainFirst)
        while (buyUpgradeOnce(true, false)) {}
    while (buyUpgradeOnce(false, plan == BuyPlan::CheapestFirst)) {}
    while (raiseTracksOnce()) {}
    const auto before = holdings(d);
    // Read before the grade rises, as the pieces paid are those for the old grade. One grade at
    // most is gained per visit.
    const int star = d.getFighterStar();
    if (progression::starUp(d) == Outcome::Done) {
        book(before, "star grade");
        _result.upgrades.push_back({_result.battles, day(), hours(), "star " + std::to_string(star + 1),
                                    d.getPiecesSX(star)});
    }
    // Comes last, so that the powers compared include what has just been bought.
    switchFighter();
    d.writeData();
}

void Career::switchFighter()
{
    if (_plan.strategy.switchFighter != SwitchPlan::Strongest) return;
    GameConfigData& d = data();
    // The search starts from the present fighter and needs a strictly greater power, so a tie does
    // not cause a switch. Fighters at level 0 are left out.
    int best = d.getCurFighter()->type;
    for (FighterData* f : d.getAllFighter())
        if (f->mCurLevel > 0 && d.getFighterPower(f->type) > d.getFighterPower(best)) best = f->type;
    if (best == d.getCurFighter()->type) return;
    d.setCurFighter(best);
    _result.upgrades.push_back({_result.battles, day(), hours(), "fighter " + std::to_string(best + 1), 0});
}

bool Career::finished() const
{
    if (_clearedAll) return true;
    // A limit of 0 or less means no limit on battles. The limit on days is kept by the loop in
    // play().
    if (_plan.maxBattles > 0 && _result.battles >= _plan.maxBattles) return true;
    return false;
}

// Chooses a stage, pays the stamina, plays the battle from a copy of the store and books what came
// of it. False has two meanings that play() has to tell apart: with _result.error empty there was
// no stamina, with a text the battle could not start.
bool Career::playBattle()
{
    GameConfigData& d = data();
    // Bounded because the unlocked level may lie past the last stage once all are open.
    const int next = std::min(d.getMaxUnLockLevel(), GameConfigData::kLevelCount - 1);
    BattlePlan battle;
    battle.mode = GAMETPYE_CG;
    battle.stage = next;
    if (_farmLeft > 0) {
        // The best-paying stage won, or an endless or training battle at the next stage.
        --_farmLeft;
        if (_plan.strategy.side == SideMode::Endless) battle.mode = GAMETPYE_WJ;
        else if (_plan.strategy.side == SideMode::Training) battle.mode = GAMETPYE_LBC;
        else {
            // The first stage with the highest clear pay wins the search. Before any paid clear
            // there is none, and the battle stays at the newest stage.
            int best = -1;
            for (int s = 0; s < GameConfigData::kLevelCount; ++s)
                if (_bestPay[s] > 0 && (best < 0 || _bestPay[s] > _bestPay[best])) best = s;
            if (best >= 0) battle.stage = best;
        }
    }
    // Used twice: to book the stamina paid here, and again after the battle to work out everything
    // that changed.
    const auto before = holdings(d);
    if (progression::spendBattleStamina(d) != Outcome::Done) return false;
    book(before, "battle start");
    d.writeData();

    battle.now = _now;
    // Endless and training battles are cut to at most 5 simulated minutes, or less if the plan's
    // own limit is lower.
    battle.maxMinutes = battle.mode == GAMETPYE_CG ? _plan.maxBattleMinutes : std::min(_plan.maxBattleMinutes, 5.0);
    battle.pilot = _plan.pilot;
    battle.skill = _plan.skill;
    battle.skill.seed = _plan.seed;
    // Taken after the stamina is paid. The runner and the saved file get the same bytes, so the
    // logged replay command starts from the same profile as this battle did.
    const std::string save = d.buildSaveDocument();
    _runner.setProfile(save);
    std::string savePath;
    if (!_plan.savesFolder.empty()) {
        // The battle is counted further down, hence the + 1 for its number in the file name.
        savePath = _plan.savesFolder + "/career-" + std::to_string(_plan.seed) + "-battle-" +
                   std::to_string(_result.battles + 1) + ".xml";
        std::ofstream(savePath, std::ios::binary) << save;
    }

    StageRecord& record = _result.stages[battle.stage];
    const FighterData* fighter = d.getCurFighter();
    // Whether experience still counts, and the power, are read before the battle, which may itself
    // raise the level.
    const bool atTop = fighter->mCurLevel >= Fighter_LEVEL_MAX[fighter->type];
    const int power = d.getCurFighterPower();
    // -1 stands for no boss seen, 0 for no hit taken.
    int bossLife = -1, hardestHit = 0;
    auto sink = [&](const JsonObject& event) {
        const std::string text = event.str();
        auto field = [&](const char* key) {
            const std::size_t at = text.find(std::string("\"") + key + "\":");
            // The 3 covers the two quotes and the colon: `"life":` is 4 + 3 = 7 characters, and
            // the number begins right after them. A key that is absent gives -1.
            return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::string(key).size() + 3);
        };
        // With several bosses the greatest life is kept, and likewise the hardest single hit.
        if (text.find("\"event\":\"boss_spawned\"") != std::string::npos) bossLife = std::max(bossLife, field("life"));
        else if (text.find("\"event\":\"fighter_hit\"") != std::string::npos) hardestHit = std::max(hardestHit, field("damage"));
    };
    const BattleResult r = _runner.run(battle, nullptr, sink);
    ++_result.battles;
    if (!r.started()) {
        _result.error = "battle " + std::to_string(_result.battles) + " could not start: " + r.error;
        return false;
    }
    // The store now holds the profile the battle left: its pay, level-ups and unlocks.
    const bool won = r.result == "victory";
    auto paid = holdings(d);
    (void)paid;
    // Widened before adding, so the sum is not limited to the range of the parts.
    const long long clearCoin = won ? static_cast<long long>(r.paid.coin) + r.paid.extraCoin : 0;
    const long long clearExp = won ? static_cast<long long>(r.paid.exp) + r.paid.extraExp : 0;
    if (atTop) _result.experienceWasted += clearExp;
    {
        // The stage-clear screen's pay apart from the rest of the battle (level-ups, drops).
        DayLedger& ledger = today();
        const auto after = holdings(d);
        std::array<long long, kCurrencyCount> clear{};
        if (won) {
            clear[int(Currency::Coin)] = clearCoin;
            clear[int(Currency::Gem)] = r.paid.extraStone;
            clear[int(Currency::Medal)] = r.paid.extraMedal;
            if (!atTop) clear[int(Currency::Experience)] = clearExp;   // at the top level it is not kept
        }
        const char* mode = battle.mode == GAMETPYE_CG ? "stage" : battle.mode == GAMETPYE_WJ ? "endless" : "training";
        for (int c = 0; c < kCurrencyCount; ++c) {
            // The stamina paid is already in the ledger as "battle start" and is taken out here.
            // If a battle cost 5 and changed nothing else, the difference of -5 becomes 0.
            const long long change = after[c] - before[c] - (c == int(Currency::Stamina) ? -progression::kBattleStaminaCost : 0);
            if (clear[c] != 0) ledger.flows[c]["stage clear"] += clear[c];
            // The two parts add up to the whole change, which keeps the ledger balanced: 900 coins
            // gained with a clear pay of 700 are booked as 700 and 200.
            const long long rest = change - clear[c];
            if (rest != 0) ledger.flows[c][std::string(mode) + " battle"] += rest;
        }
        // This stands in for book(), which can name one source alone.
        ledger.end = after;
        watchStamina("battle");
    }

    if (battle.mode == GAMETPYE_CG) {
        // The first try sets the figures for the craft as it first met the stage.
        if (record.tries == 0) {
            record.craftPower = power;
            record.bossLife = bossLife;
            const int toughness = r.craft.life + r.craft.armour;
            // Division rounded up: 1000 life and armour together against a hardest hit of 300 make
            // (1000 + 299) / 300 = 4 hits.
            record.hitsToDie = hardestHit > 0 ? (toughness + hardestHit - 1) / hardestHit : -1;
        }
        // A first try may end before the boss appears or without a hit; a later one then fills in
        // what is missing.
        if (record.bossLife < 0) record.bossLife = bossLife;
        if (record.hitsToDie < 0 && hardestHit > 0)
            record.hitsToDie = (r.craft.life + r.craft.armour + hardestHit - 1) / hardestHit;
        // Tries and losses count up to the first clear; farming it later is not trying it.
        if (record.firstClearBattle < 0) {
            ++record.tries;
            if (!won) ++record.losses;
        }
        if (won) {
            // Farming looks for the best-paying stage here, so repeated clears may raise it but
            // not lower it.
            _bestPay[battle.stage] = std::max(_bestPay[battle.stage], clearCoin);
            if (record.firstClearBattle < 0) {
                record.firstClearBattle = _result.battles;
                // The clock has not moved yet, so the battle's length is added to give the moment
                // of the clear.
                record.firstClearHours = hours() + r.seconds() / 3600.0;
                record.firstClearDay = day();
                record.clearSeconds = r.seconds();
                _result.lastCleared = std::max(_result.lastCleared, battle.stage);
            }
        }
        // Farming an older stage does not touch the run of losses. With a retry limit of 3 and 5
        // farm battles, the third loss in a row sends the next five battles elsewhere.
        if (battle.stage == next) {
            _lossesInARow = won ? 0 : _lossesInARow + 1;
            if (_lossesInARow >= _plan.strategy.retryLimit) {
                _lossesInARow = 0;
                _farmLeft = _plan.strategy.farmBattles;
            }
        }
        if (won && battle.stage == GameConfigData::kLevelCount - 1) _clearedAll = true;
    }
    // Logged before the clock moves on, so the stamina shown is what the battle left.
    logBattle(battle, r, savePath);
    // The battle and the menus after it pass as open time, in which stamina comes back.
    runOpen(_now + static_cast<long>(r.seconds()) + _plan.day.menuSeconds);
    return true;
}

void Career::logBattle(const BattlePlan& plan, const BattleResult& r, const std::string& savePath)
{
    if (!_log) return;
    JsonObject line;
    line.add("career", static_cast<long long>(_plan.seed)).add("battle", _result.battles).add("day", day());
    line.add("hours", hours()).add("mode", modeName(plan.mode)).add("stage", plan.stage).add("result", r.result);
    line.add("seconds", r.seconds()).add("hits", r.tally.hits).add("stamina", data().getCurPS());
    line.add("fighter", r.craft.type + 1).add("level", r.craft.level).add("power", data().getCurFighterPower());
    // Without a folder for saves there is no file to name, and the word SAVE holds its place in
    // the command.
    line.add("replay", replayCommand(plan, savePath.empty() ? "SAVE" : savePath));
    std::fprintf(_log, "%s\n", line.str().c_str());
}

CareerResult Career::play()
{
    GameConfigData& d = data();
    setClock(_plan.start);
    // The game's random numbers start from the career's clock, not from what the process's
    // careers before this one left (a wish draws from them as they stand).
    setsrand();
    // No point can be lost to the cap before the career starts.
    _countedUntil = _plan.start;
    // The store is shared with earlier careers, so it is emptied even when a start save is loaded
    // over it next.
    d.resetToNewProfile(_runner.scratchSavePath());
    if (!_plan.startSave.empty() &&
        d.loadSaveDocument(_plan.startSave.data(), _plan.startSave.size()) != GameConfigData::LoadResult::Loaded) {
        _result.error = "the start save is not a profile";
        return _result;
    }
    // A career is played past the tutorial, with the craft held as the simulator's pilots hold it.
    if (d.getNewHandStep() < 2) d.setNewHandStep(2);
    d.setMusicEnable(false);
    d.setEffectEnable(false);
    d.setControlScheme(ControlScheme::TouchCraft);
    _result.staminaLow = _result.staminaHigh = _staminaBefore = d.getCurPS();
    // Opens day 1 with the profile as loaded. It has to come before the first claim, or the gains
    // from that would already be in the day's start.
    today();

    const DayModel& m = _plan.day;
    const int sessions = std::max(1, m.sessions);
    const double span = std::max(0, m.lastHour - m.firstHour) * 3600.0;
    // With no limit on days the career ends when the last stage is cleared or the battle limit is
    // reached.
    for (int dayIndex = 0; _plan.maxDays <= 0 || dayIndex < _plan.maxDays; ++dayIndex) {
        // Counted in whole days from the start, so the session hours are hours after the start's
        // time of day.
        const long midnight = _plan.start + dayIndex * kDay;
        for (int s = 0; s < sessions && !finished(); ++s) {
            // Sessions spread evenly over the waking hours, each started up to 20 minutes late.
            const double at = sessions == 1 ? 0.0 : span * s / (sessions - 1);
            const long jitter = static_cast<long>(_random() % 1200);
            const long begin = midnight + m.firstHour * 3600L + static_cast<long>(at) + jitter;
            // If the session before ran on past this moment, the clock is not turned back and the
            // game counts as having stayed open, so there is nothing to regain from a closed time.
            if (begin > _now) {
                setClock(begin);
                reopen();
            }
            // Measured from the planned beginning, so a session that starts late because of the
            // one before is shorter.
            const long end = begin + m.sessionMinutes * 60L;
            signIn();
            betweenBattles();
            while (_now < end && !finished()) {
                if (!playBattle()) {
                    if (!_result.error.empty()) return _result;
                    // Out of stamina: what diamonds buy may bring some.
                    if (!spendDiamonds() || d.getCurPS() < progression::kBattleStaminaCost) break;
                    continue;
                }
                if (!_result.error.empty()) return _result;
                betweenBattles();
            }
            // The rest of a session without battles is still open time, with its points gained and
            // lost.
            if (_now < end) runOpen(end);
        }
        closeDay();
        // A day broken off by the end of the career counts as a full one.
        _result.days = dayIndex + 1;
        if (finished()) break;
    }
    _result.hours = hours();
    // Clearing the last stage goes before the battle limit when both happen at once.
    _result.stopped = _clearedAll ? "cleared" : (_plan.maxBattles > 0 && _result.battles >= _plan.maxBattles) ? "battles" : "days";
    engine::WallClock::release();
    return _result;
}

} // namespace

const char* currencyName(Currency c)
{
    // The names follow the order of the enum and serve as keys in the ledger's JSON.
    static const char* const names[] = {"coin", "diamond", "gem", "medal", "piece", "stamina", "experience", "secKill", "shield"};
    return names[static_cast<int>(c)];
}

bool DayLedger::balances() const
{
    // A start of 100 with flows of +50 and -30 has to end at 120. A change in the store that no
    // step booked shows up here as a day that does not balance.
    for (int c = 0; c < kCurrencyCount; ++c) {
        long long sum = start[c];
        for (const auto& [source, amount] : flows[c]) sum += amount;
        if (sum != end[c]) return false;
    }
    return true;
}

CareerResult playCareer(BattleRunner& runner, const CareerPlan& plan, std::FILE* battleLog)
{
    Career career(runner, plan, battleLog);
    return career.play();
}

std::string replayCommand(const BattlePlan& battle, const std::string& savePath)
{
    char head[200];
    std::snprintf(head, sizeof head, "battle-sim --save %s --mode %s --stage %d --now %ld --max-minutes %.9g --pilot %s",
                  savePath.c_str(), modeName(battle.mode), battle.stage, battle.now, battle.maxMinutes,
                  pilotName(battle.pilot));
    std::string line = head;
    // battle-sim refuses the skill options for any other pilot, so they are added for this one
    // alone.
    if (battle.pilot == PilotKind::Human) line += pilotSkillArguments(battle.skill);
    return line;
}

JsonObject careerJson(const CareerResult& c)
{
    JsonObject out;
    out.add("career", static_cast<long long>(c.plan.seed));
    if (!c.error.empty()) out.add("error", c.error);
    out.add("battles", c.battles).add("days", c.days).add("hours", c.hours).add("lastCleared", c.lastCleared);
    out.add("stopped", c.stopped);
    std::vector<JsonObject> stages;
    for (int s = 0; s < GameConfigData::kLevelCount; ++s) {
        const StageRecord& r = c.stages[s];
        // Stages without a try in the stage mode are left out, which includes those visited for
        // endless or training battles alone.
        if (r.tries == 0) continue;
        stages.push_back(JsonObject()
                             .add("stage", s)
                             .add("tries", r.tries)
                             .add("losses", r.losses)
                             .add("firstClearBattle", r.firstClearBattle)
                             .add("firstClearHours", r.firstClearHours)
                             .add("firstClearDay", r.firstClearDay)
                             .add("clearSeconds", r.clearSeconds)
                             .add("hitsToDie", r.hitsToDie)
                             .add("bossLife", r.bossLife)
                             .add("craftPower", r.craftPower));
    }
    out.add("stages", stages);
    std::vector<JsonObject> days;
    for (std::size_t d = 0; d < c.ledger.size(); ++d) {
        JsonObject day;
        // The check stands next to the day's figures, so a reader can find a day that does not add
        // up without summing it.
        day.add("day", static_cast<int>(d + 1)).add("balances", c.ledger[d].balances());
        for (int k = 0; k < kCurrencyCount; ++k) {
            JsonObject flows;
            flows.add("start", c.ledger[d].start[k]);
            for (const auto& [source, amount] : c.ledger[d].flows[k]) flows.add(source, amount);
            flows.add("end", c.ledger[d].end[k]);
            day.add(currencyName(static_cast<Currency>(k)), flows);
        }
        days.push_back(day);
    }
    out.add("ledger", days);
    std::vector<JsonObject> bought;
    for (const UpgradeBought& u : c.upgrades)
        bought.push_back(JsonObject().add("battle", u.battle).add("day", u.day).add("hours", u.hours).add("what", u.what).add("price", u.price));
    out.add("upgrades", bought);
    out.add("experienceWasted", c.experienceWasted).add("staminaLostAtCap", c.staminaLostAtCap);
    out.add("staminaLow", c.staminaLow).add("staminaHigh", c.staminaHigh).add("staminaInRange", c.staminaInRange);
    return out;
}

const char* buyPlanName(BuyPlan plan) { return wordOf(kBuyPlans, plan); }
bool readBuyPlan(const std::string& word, BuyPlan& out) { return readWord(kBuyPlans, word, out); }
const char* switchPlanName(SwitchPlan plan) { return wordOf(kSwitchPlans, plan); }
bool readSwitchPlan(const std::string& word, SwitchPlan& out) { return readWord(kSwitchPlans, word, out); }
const char* diamondPlanName(DiamondPlan plan) { return wordOf(kDiamondPlans, plan); }
bool readDiamondPlan(const std::string& word, DiamondPlan& out) { return readWord(kDiamondPlans, word, out); }
const char* sideModeName(SideMode mode) { return wordOf(kSideModes, mode); }
bool readSideMode(const std::string& word, SideMode& out) { return readWord(kSideModes, word, out); }
