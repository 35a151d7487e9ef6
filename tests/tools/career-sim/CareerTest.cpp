// Short careers on the real game: repeatable from their seed, their ledger balanced, their stamina
// within its range.
#include "tools/career-sim/CareerReport.h"

#include "engine/platform/FileUtils.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Runs careers on a headless engine with the game's own assets. The time zone and the search paths
// belong to the whole process, so SetUp fixes both before the engine is made.
class CareerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // With UTC the calendar days of a career don't depend on the machine; tzset makes the C
        // library read the changed variable.
        setenv("TZ", "UTC", 1);
        tzset();
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({engine::AssetFolder::gameAssetRoot()});
        engine = std::make_unique<engine::HeadlessEngine>();
    }
    void TearDown() override
    {
        // The engine goes first, so the paths it ran with are still in place while it shuts down.
        engine.reset();
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    // Two days of two short sessions, flown by the sharp autopilot: a night between them, the
    // stamina regained while the game was closed on the second day's first session.
    static CareerPlan shortCareer(std::uint64_t seed)
    {
        CareerPlan plan;
        plan.seed = seed;
        plan.pilot = PilotKind::Auto;
        plan.maxDays = 2;
        plan.day.sessions = 2;
        plan.day.sessionMinutes = 3;
        return plan;
    }

    // The member shares its name with the namespace, but engine:: still finds the namespace,
    // because a name before :: is looked up only among namespaces and types.
    std::unique_ptr<engine::HeadlessEngine> engine;
    std::vector<std::string> savedPaths;
    BattleRunner runner;
};

TEST_F(CareerTest, ASeedPlaysTheSameCareerTwiceWithItsLedgerBalanced)
{
    // Both careers use the same runner, so anything the first left behind in it that changed the
    // play would show up as a difference below.
    const CareerResult first = playCareer(runner, shortCareer(7));
    const CareerResult again = playCareer(runner, shortCareer(7));
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(packCareer(first), packCareer(again));
    EXPECT_EQ(careerJson(first).str(), careerJson(again).str());
    EXPECT_GT(first.battles, 0);
    EXPECT_GE(first.lastCleared, 0) << "the first stage falls to the autopilot";
    EXPECT_GE(first.stages[0].firstClearBattle, 1);
    ASSERT_EQ(first.ledger.size(), 2u);
    for (std::size_t d = 0; d < first.ledger.size(); ++d) {
        EXPECT_TRUE(first.ledger[d].balances()) << "day " << d + 1;
        // A day starts where the day before ended.
        if (d > 0) {
            EXPECT_EQ(first.ledger[d].start, first.ledger[d - 1].end) << "day " << d + 1;
        }
    }
    // Stamina is spent on every battle and comes back on the clock.
    const auto& stamina = first.ledger[0].flows[static_cast<int>(Currency::Stamina)];
    ASSERT_TRUE(stamina.count("battle start"));
    // All battles of the career cost 6 each, and the lambda gives back what the later days spent,
    // leaving the first day's share. With 10 battles, 4 of them on day two, that is -60 + 24 =
    // -36.
    EXPECT_EQ(stamina.at("battle start"), -6LL * first.battles + [&] {
        long long later = 0;
        for (std::size_t d = 1; d < first.ledger.size(); ++d) {
            const auto& f = first.ledger[d].flows[static_cast<int>(Currency::Stamina)];
            // A day without a battle has no such entry, and at() would throw on it.
            if (f.count("battle start")) later += f.at("battle start");
        }
        return -later;
    }());
    // Every interval of the clock either brought a point back or was lost at the cap, but for
    // the part interval each start after a closed spell drops (one a session at most).
    long long regained = 0;
    for (const DayLedger& day : first.ledger) {
        const auto& f = day.flows[static_cast<int>(Currency::Stamina)];
        if (f.count("regained")) regained += f.at("regained");
    }
    const double intervals = first.hours * 3600.0 / GameConfigData::kPSInterval;
    const int sessions = 2 * 2;
    // With four sessions, 100 intervals must account for 95 to 101 points: one may be dropped at
    // each session, and one more either way covers the partial intervals at the ends.
    EXPECT_LE(regained + first.staminaLostAtCap, intervals + 1);
    EXPECT_GE(regained + first.staminaLostAtCap, intervals - sessions - 1);
    EXPECT_TRUE(first.staminaInRange);
    EXPECT_GE(first.staminaLow, 0);
    EXPECT_LE(first.staminaHigh, GameConfigData::kPSCap);
    // Packed and read back, as careers come back from their processes.
    CareerResult back;
    // Packing the unpacked result again compares everything that packing covers without listing
    // the fields.
    ASSERT_TRUE(unpackCareer(packCareer(first), back));
    EXPECT_EQ(packCareer(back), packCareer(first));
}

TEST_F(CareerTest, ADifferentSeedPlaysADifferentCareer)
{
    CareerPlan plan = shortCareer(8);
    // Three battles are enough to tell two seeds apart and keep the run short.
    plan.maxBattles = 3;
    const CareerResult one = playCareer(runner, plan);
    plan.seed = 9;
    const CareerResult other = playCareer(runner, plan);
    EXPECT_NE(packCareer(one), packCareer(other)) << "the sessions start at other minutes";
}

// A profile with 2,000 diamonds and the first chapter cleared: three stage chests, a nebula award
// and tasks to claim.
std::string richProfile()
{
    GameConfigData profile;
    // Adds only the difference, so the total is 2,000 whatever a new profile starts with.
    profile.addDiamond(2000 - profile.getDiamond());
    for (int i = 0; i < 9; ++i) profile.setMaxUnLockLevel();
    return profile.buildSaveDocument();
}

// Days count from 1 here but from 0 in the ledger, and at() throws on a day the career did not
// reach. A source that never occurred gives 0, the same as one whose gains and costs cancel out.
long long flow(const CareerResult& career, int day, Currency currency, const std::string& source)
{
    const auto& flows = career.ledger.at(day - 1).flows[static_cast<int>(currency)];
    const auto found = flows.find(source);
    return found == flows.end() ? 0 : found->second;
}

int bought(const CareerResult& career, const std::string& what)
{
    int count = 0;
    // Each exact match adds 1, since the comparison converts to 0 or 1.
    for (const UpgradeBought& u : career.upgrades) count += u.what == what;
    return count;
}

TEST_F(CareerTest, BetweenBattlesTheCareerClaimsWhatIsFreeAndSpendsDiamondsByItsPlan)
{
    CareerPlan plan = shortCareer(11);
    plan.day.sessions = 1;
    plan.startSave = richProfile();
    plan.strategy.buy = BuyPlan::GemsFirst;
    plan.strategy.diamonds = DiamondPlan::Hunts;
    const CareerResult career = playCareer(runner, plan);
    ASSERT_EQ(career.error, "");
    ASSERT_EQ(career.ledger.size(), 2u);
    for (std::size_t d = 0; d < career.ledger.size(); ++d) EXPECT_TRUE(career.ledger[d].balances()) << "day " << d + 1;
    EXPECT_TRUE(career.staminaInRange);

    EXPECT_GE(flow(career, 1, Currency::Coin, "stage chest"), 1888 + 3888 + 5888) << "and any the day's clears earned";
    EXPECT_GE(flow(career, 1, Currency::Diamond, "nebula award"), 30);
    EXPECT_GE(flow(career, 1, Currency::Diamond, "task"), 20) << "three of the stage chain's steps, among others";
    EXPECT_GT(flow(career, 1, Currency::Diamond, "wish"), 0) << "a wish brings back more than it costs";
    EXPECT_EQ(bought(career, "wish 1"), 1);
    // Ten hunts at 150 take 1,500 of the diamonds. The count is exact, so the hunting must stop
    // once the fighter is won, which the absent "hunt 11" confirms.
    EXPECT_EQ(flow(career, 1, Currency::Diamond, "premium hunt"), -10 * 150) << "ten hunts bring the fourth fighter";
    EXPECT_EQ(bought(career, "hunt 10"), 1);
    EXPECT_EQ(bought(career, "hunt 11"), 0);
    // Reads the shared store as the career left it, so this has to come before the second career
    // below plays on it.
    EXPECT_EQ(GameConfigData::sharedGameConfigData()->getFighter(EFighter_Forth)->mCurLevel > 0, true);
    for (int day : {1, 2}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(flow(career, day, Currency::Gem, "shop gems"), 5) << "the gems plan buys them with diamonds, once a day";
        EXPECT_EQ(flow(career, day, Currency::Medal, "shop medals"), 50);
        long long hunted = 0;
        // A free hunt may pay out in different currencies, so the gains are summed over all of
        // them.
        for (int c = 0; c < kCurrencyCount; ++c) hunted += flow(career, day, static_cast<Currency>(c), "free hunt");
        EXPECT_GT(hunted, 0) << "three free hunts";
    }
    EXPECT_EQ(bought(career, "shop gems"), 2);
    EXPECT_EQ(flow(career, 1, Currency::Coin, "bronze card"), 0) << "the card comes with the second sign-in";
    EXPECT_EQ(flow(career, 2, Currency::Coin, "bronze card"), 1888);

    const CareerResult again = playCareer(runner, plan);
    EXPECT_EQ(packCareer(again), packCareer(career)) << "the draws follow the simulated clock";
}

TEST(CareerReportTest, PercentilesAreNearestRank)
{
    // The result is the value at rank p/100 times the count, rounded up, in sorted order: 90 of
    // ten values is the 9th, and 10 of a single value is the 1st. No values give -1, and the
    // descending list shows that the caller need not sort.
    struct Case {
        std::vector<double> values;
        double p, expected;
    } cases[] = {{{}, 50, -1}, {{4}, 10, 4}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 1}, {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 50, 5},
                 {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9}, {{1, 2, 3}, 100, 3}};
    for (const Case& c : cases) EXPECT_EQ(percentile(c.values, c.p), c.expected);
}

} // namespace
