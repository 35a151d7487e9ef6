#include "engine/core/Log.h"
#include "engine/desktop/DesktopApplication.h"
#include "engine/desktop/StepPacer.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/scene/Director.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kInterval = 1.0 / 60.0;   // 16.67 ms

struct PaceCase {
    const char* name;
    std::vector<std::pair<double, int>> turns;   // (elapsed seconds, steps run) per loop turn
    int expectedMilliseconds;
};

// Failures name the case, not its bytes.
void PrintTo(const PaceCase& c, std::ostream* out) { *out << c.name; }

class StepPacerTest : public testing::TestWithParam<PaceCase> {};

// The loop sleeps for what is left of the current interval; it never answers 0 (a busy loop).
TEST_P(StepPacerTest, SleepsUntilTheNextStepIsDue)
{
    StepPacer pacer;
    for (const auto& [elapsed, steps] : GetParam().turns) pacer.account(elapsed, steps, kInterval);
    EXPECT_EQ(pacer.millisecondsToNextStep(), GetParam().expectedMilliseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepPacerTest,
    testing::Values(PaceCase{"startOfAnInterval", {}, 17},
                    PaceCase{"exactlyOneStep", {{kInterval, 1}}, 17},
                    PaceCase{"partWayThrough", {{0.010, 0}}, 7},
                    PaceCase{"partsAddUp", {{0.005, 0}, {0.005, 0}, {0.005, 0}}, 2},
                    PaceCase{"remainderAfterAStep", {{0.020, 1}}, 14},
                    PaceCase{"aFractionOfAMillisecondLeft", {{kInterval - 0.0001, 0}}, 1},
                    PaceCase{"catchUpCapDropsTheBacklog", {{0.25, Director::kMaxCatchUpSteps}}, 17}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(StepPacerTest, TimeSpentDrawingShortensTheSleep)
{
    StepPacer pacer;
    pacer.account(0.020, 1, kInterval);   // 3.3 ms into the next interval
    EXPECT_EQ(pacer.millisecondsToNextStep(0.008), 6);
    EXPECT_EQ(pacer.millisecondsToNextStep(0.050), 1) << "late already: look again at once, but do not spin";
}

TEST(StepPacerTest, ResetForgetsTheTimeKept)
{
    StepPacer pacer;
    pacer.account(0.012, 0, kInterval);
    pacer.reset();
    EXPECT_EQ(pacer.millisecondsToNextStep(), 17);
}

class CountingHooks : public ApplicationHooks {
public:
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return false;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
};

// A window on a driver that shows nothing is refused at once, in one line, when a person is meant
// to see it; the game is not even launched.
TEST(DesktopApplicationDisplayTest, AWindowNobodyCanSeeIsRefusedWithOneLine)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (std::string(std::getenv("SDL_VIDEODRIVER")) != "dummy") GTEST_SKIP() << "needs the dummy video driver";
    HeadlessEngine engine;
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&lines](LogLevel level, const std::string& message) {
        if (level != LogLevel::Debug) lines.push_back(message);
    });
    CountingHooks hooks;
    DesktopApplication::Options options;
    options.requireDisplay = true;
    options.noDisplayAdvice = "use --png to render without one";
    const int status = DesktopApplication(options).run(hooks);
    setLogSink(previous);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(hooks.launches, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "no display: SDL's video driver is \"dummy\", which shows nothing; use --png to render without one"}));
}

} // namespace
