/*
 * Checks how GameCommandLine turns argument words into GameOptions, and how the data folder option
 * and the environment decide where the save goes. The parsing tests go through parse(), which
 * supplies the program name, and then read the outcome, the options or the error text from the
 * same object. Refusals and folder choices are tables: a struct holds one case, a parameterised
 * fixture runs it, and the case name becomes part of the test name. The folder tests change the
 * process environment, so their fixture records the variables first and puts them back afterwards.
 */
#include "game/app/GameCommandLine.h"
#include "game/support/GameInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Outcome = engine::CommandLine::Outcome;

// The words come by value because the program name is inserted in front of them, where argv[0]
// stands; two words therefore reach the parser as argc 3. The results stay in the line object,
// which the caller reads afterwards.
Outcome parse(GameCommandLine& line, std::vector<const char*> words)
{
    words.insert(words.begin(), "nebula-guard");
    return line.parse(int(words.size()), words.data());
}

TEST(GameCommandLineTest, ReadsEveryOption)
{
    GameCommandLine line;
    // Both ways of giving a value are mixed here, "--frames=30" and "--window 600x900". The
    // picture option has to be --window-shot: --frames needs a picture, and --png is refused
    // together with --window or --fullscreen.
    ASSERT_EQ(parse(line, {"--window-shot", "shot.png", "--frames=30", "--window", "600x900", "--data-dir=/saves",
                           "--fullscreen", "--music", "off", "--lang", "en"}),
              Outcome::Run)
        << line.commandLine().error();
    const GameOptions& o = line.options();
    EXPECT_EQ(o.windowShot, "shot.png");
    EXPECT_EQ(o.png, "");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.windowWidth, 600);
    EXPECT_EQ(o.windowHeight, 900);
    EXPECT_EQ(o.dataDir, "/saves");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.music, "off");
    EXPECT_EQ(o.language, "en");

    // A fresh object parses an empty list, so these values are the defaults and nothing is left
    // over from the parse above.
    GameCommandLine defaults;
    ASSERT_EQ(parse(defaults, {}), Outcome::Run);
    EXPECT_EQ(defaults.options().frames, 120);
    EXPECT_EQ(defaults.options().windowWidth, 480);
    EXPECT_EQ(defaults.options().windowHeight, 800);
    EXPECT_EQ(defaults.options().dataDir, "");
    EXPECT_FALSE(defaults.options().fullscreen);
    EXPECT_EQ(defaults.options().music, "");   // the saved setting stands
    EXPECT_EQ(defaults.options().language, "");   // the saved choice, then the system's
    GameCommandLine chinese;
    ASSERT_EQ(parse(chinese, {"--lang=zh"}), Outcome::Run);
    EXPECT_EQ(chinese.options().language, "zh");
}

struct RefusedCase {
    const char* name;
    std::vector<const char*> words;
    // Compared as a whole string, so rewording a message in the program means changing the table
    // here too.
    const char* error;
};

// Failures name the case, not its bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// Has no members of its own; it ties the parameter type to a suite name for TEST_P and the
// instantiation.
class GameCommandLineRefusalTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(GameCommandLineRefusalTest, IsAUsageError)
{
    GameCommandLine line;
    EXPECT_EQ(parse(line, GetParam().words), Outcome::UsageError);
    EXPECT_EQ(line.commandLine().error(), GetParam().error);
}

// Case names become test names, so they must be unique and made of letters and digits. In
// framesWrapped, 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and look valid, so the
// range has to be checked on the wide number.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameCommandLineRefusalTest,
    testing::Values(
        RefusedCase{"framesWithoutPicture", {"--frames", "10"},
                    "--frames counts the steps before a picture: give --png or --window-shot too"},
        RefusedCase{"framesNotANumber", {"--png", "a.png", "--frames", "ten"}, "--frames: \"ten\" is not a whole number"},
        RefusedCase{"framesWrapped", {"--png", "a.png", "--frames", "4294967297"},
                    "--frames: 4294967297 is out of range (0 to 1000000)"},
        RefusedCase{"negativeFrames", {"--png", "a.png", "--frames", "-5"}, "--frames: -5 is out of range (0 to 1000000)"},
        RefusedCase{"windowNotASize", {"--window", "big"}, "--window: \"big\" is not a size WxH"},
        RefusedCase{"windowZero", {"--window", "0x800"}, "--window: 0x800 is out of range (each side 1 to 16384)"},
        RefusedCase{"windowWithPng", {"--png", "a.png", "--window", "600x900"},
                    "--window sizes the window; --png renders without one"},
        RefusedCase{"twoPictures", {"--png", "a.png", "--window-shot", "b.png"},
                    "--png and --window-shot cannot be given together"},
        RefusedCase{"musicNeitherOnNorOff", {"--music", "loud"}, "--music takes on or off"},
        RefusedCase{"languageWeDoNotHave", {"--lang", "fr"}, "--lang takes zh or en"},
        RefusedCase{"languageWithoutCode", {"--lang"}, "--lang needs a value zh|en"},
        RefusedCase{"fullscreenWithPng", {"--png", "a.png", "--fullscreen"},
                    "--fullscreen fills the screen; --png renders without one"},
        RefusedCase{"dataDirWithoutFolder", {"--data-dir"}, "--data-dir needs a value DIR"},
        RefusedCase{"recordWithoutBattle", {"--record", "a.replay"}, "--record records a battle: give --battle too"},
        RefusedCase{"replayWithBattle", {"--replay", "a.replay", "--battle", "stage"},
                    "--replay plays the battle the replay holds: give no --battle or --record"},
        RefusedCase{"strayWord", {"level1"}, "unexpected argument \"level1\""}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(GameCommandLineTest, HelpListsEveryOption)
{
    GameCommandLine line;
    // The bad window size comes first, yet the outcome is Help: a request for help wins over an
    // error elsewhere on the line.
    EXPECT_EQ(parse(line, {"--window", "bad", "--help"}), Outcome::Help);
    const std::string help = line.commandLine().help();
    // The leading line break with two spaces and the trailing space pin each text to the start of
    // a help entry, so an option merely mentioned in another option's description does not count.
    for (const char* option : {"\n  --png FILE ", "\n  --window-shot FILE ", "\n  --frames N ", "\n  --window WxH ",
                               "\n  --data-dir DIR ", "\n  --fullscreen ", "\n  --music on|off ", "\n  --lang zh|en ",
                               "\n  --help, -h "})
        EXPECT_NE(help.find(option), std::string::npos) << option << " in\n" << help;
}

// The save file's folder as the program chooses it: --data-dir in either form, then
// NEBULA_GUARD_DATA_DIR, then nebula-guard in the user's data folder.
struct FolderCase {
    const char* name;
    std::vector<const char*> words;
    // nullopt means the variable is not set at all, while an empty string means it is set to
    // nothing; the table has a case for both.
    std::optional<std::string> variable, xdg;
    const char* expected;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class GameWritableFolderTest : public testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override
    {
        for (const char* name : {"NEBULA_GUARD_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            // The value is copied into a string at once, because the pointer from getenv may no
            // longer hold after a later setenv. HOME is then fixed, so the last fallback has a
            // known result on each machine.
            const char* value = std::getenv(name);
            _saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        ::setenv("HOME", "/home/pilot", 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : _saved) {
            // A variable that was not set before is removed again instead of being left empty,
            // since the two are different states.
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    static void set(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_P(GameWritableFolderTest, OptionThenVariableThenUserDataFolder)
{
    // The environment is set before the folder is looked up, and a nullopt removes a variable that
    // the test run may have inherited.
    const FolderCase& c = GetParam();
    set("NEBULA_GUARD_DATA_DIR", c.variable);
    set("XDG_DATA_HOME", c.xdg);
    GameCommandLine line;
    ASSERT_EQ(parse(line, c.words), Outcome::Run) << line.commandLine().error();
    EXPECT_EQ(gameWritableFolder(line.options().dataDir), c.expected);
}

// The option and the game's own variable name the folder itself, so "/a" and "/env" come back
// unchanged. The user data folders get a subfolder: "/xdg" gives "/xdg/nebula-guard", and HOME
// "/home/pilot" gives "/home/pilot/.local/share/nebula-guard". An empty variable counts as not set
// and falls through to the next choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameWritableFolderTest,
    testing::Values(
        FolderCase{"optionSeparate", {"--data-dir", "/a"}, "/env", "/xdg", "/a"},
        FolderCase{"optionWithEquals", {"--data-dir=/b"}, "/env", "/xdg", "/b"},
        FolderCase{"lastOptionWins", {"--data-dir=/a", "--data-dir", "/b"}, std::nullopt, std::nullopt, "/b"},
        FolderCase{"variable", {}, "/env", "/xdg", "/env"},
        FolderCase{"emptyVariable", {}, "", "/xdg", "/xdg/nebula-guard"},
        FolderCase{"xdgDataHome", {}, std::nullopt, "/xdg", "/xdg/nebula-guard"},
        FolderCase{"homeDataFolder", {}, std::nullopt, std::nullopt, "/home/pilot/.local/share/nebula-guard"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

} // namespace
