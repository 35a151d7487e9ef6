/*
 * Checks that command-line words become typed values or an exact error message, from single
 * numbers up to whole argument lists. The number readers are tested alone first, since a wrong
 * reading there would surface later as a wrong option value. The parser tests then share one
 * sample program, whose constructor ties options to its own fields; parsing fills those fields,
 * and the tests compare them, the outcome and the error text. What parsing returns is finally
 * handed on to become an exit status and printed output.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::CommandLine;
using engine::NumberReading;
using engine::readInteger;
using Outcome = CommandLine::Outcome;

struct NumberCase {
    // Also becomes the last part of the test's name, so it must be unique in its table and hold
    // only letters, digits and underscores.
    const char* name;
    const char* text;
    NumberReading reading;
    long long value;   // when Ok
};

// Failures name the case, not its bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class ReadIntegerTest : public testing::TestWithParam<NumberCase> {};

// Between -100 and 100000: what a sscanf("%d") or atoi reading would wrap, truncate or accept.
TEST_P(ReadIntegerTest, ReadsWholeNumbersInRangeOnly)
{
    const NumberCase& c = GetParam();
    // The start value lies below the allowed -100, so no accepted text could produce it and any
    // write on a refusal shows up.
    long long value = -12345;
    EXPECT_EQ(readInteger(c.text, -100, 100000, value), c.reading) << '"' << c.text << '"';
    EXPECT_EQ(value, c.reading == NumberReading::Ok ? c.value : -12345) << "untouched unless read";
}

// The three sizes of overflow must all be told apart from bad text: 100001 is just past the limit,
// 5000000000 no longer fits a 32-bit int, and the 23-digit number does not even fit a long long.
// The 0 in refused cases is a filler that is not compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIntegerTest,
    testing::Values(NumberCase{"plain", "120", NumberReading::Ok, 120}, NumberCase{"plusSign", "+7", NumberReading::Ok, 7},
                    NumberCase{"lowest", "-100", NumberReading::Ok, -100}, NumberCase{"highest", "100000", NumberReading::Ok, 100000},
                    NumberCase{"leadingZeros", "007", NumberReading::Ok, 7}, NumberCase{"aboveRange", "100001", NumberReading::OutOfRange, 0},
                    NumberCase{"belowRange", "-101", NumberReading::OutOfRange, 0},
                    NumberCase{"beyondInt", "5000000000", NumberReading::OutOfRange, 0},
                    NumberCase{"beyondLongLong", "99999999999999999999999", NumberReading::OutOfRange, 0},
                    NumberCase{"trailingLetters", "12abc", NumberReading::NotANumber, 0}, NumberCase{"fraction", "3.7", NumberReading::NotANumber, 0},
                    NumberCase{"empty", "", NumberReading::NotANumber, 0}, NumberCase{"leadingSpace", " 5", NumberReading::NotANumber, 0},
                    NumberCase{"trailingSpace", "5 ", NumberReading::NotANumber, 0}, NumberCase{"lonePlus", "+", NumberReading::NotANumber, 0},
                    NumberCase{"loneMinus", "-", NumberReading::NotANumber, 0}, NumberCase{"twoSigns", "+-3", NumberReading::NotANumber, 0},
                    NumberCase{"hex", "0x10", NumberReading::NotANumber, 0}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(ReadIntegerTest, TheWholeLongLongRangeIsAvailable)
{
    long long value = 0;
    // The lowest value has a magnitude one larger than LLONG_MAX, so reading the digits as a
    // positive number and negating afterwards would overflow. The same digits without the minus
    // sign are therefore one too many.
    EXPECT_EQ(readInteger("-9223372036854775808", LLONG_MIN, LLONG_MAX, value), NumberReading::Ok);
    EXPECT_EQ(value, LLONG_MIN);
    EXPECT_EQ(readInteger("9223372036854775808", LLONG_MIN, LLONG_MAX, value), NumberReading::OutOfRange);
}

TEST(ReadRealTest, TakesAllOfAFiniteNumberAndNothingElse)
{
    // The accepted values are exact in binary, so they can be compared with plain equality. The C
    // library's strtod would take "inf" and "nan" and turn "1e999" into infinity; here all three
    // must be refused.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1.5", true, 1.5}, {"2e3", true, 2000}, {"-0.25", true, -0.25}, {"", false, 0},
                 {"1.5x", false, 0},  {"inf", false, 0},  {"nan", false, 0},     {"1e999", false, 0}};
    for (const auto& c : cases) {
        double value = -7;
        EXPECT_EQ(engine::readReal(c.text, value) == NumberReading::Ok, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -7) << "a refused text leaves the value: \"" << c.text << '"';
    }
}

// A program with one option of each kind.
struct Program {
    // The values set here are the defaults that stay when an option is not given.
    bool once = false;
    std::string png;
    std::vector<std::string> assets;
    int frames = 120;
    int width = 480, height = 800;
    std::string layout, extra;
    std::vector<std::string> pair;
    CommandLine line{"viewer", "Shows things."};

    Program()
    {
        line.addFlag("--once", "play once", once);
        line.addText("--png", "FILE", "write a picture", png);
        line.addTextList("--assets", "DIR", "more folders", assets);
        line.addInteger("--frames", "N", "steps", 0, 1000, frames);
        line.addSize("--window", "window size", 1, 5000, width, height);
        // Two value names make the handler receive two values. An empty string from it accepts
        // them, and any other text becomes the parse error. The handler keeps this, so a copied
        // Program would still fill the pair of the one it was copied from.
        line.addOption("--at", {"X", "Y"}, "where", [this](const std::vector<std::string>& values) {
            pair = values;
            return values[0] == "bad" ? std::string("--at: bad place") : std::string();
        });
        line.addArgument("LAYOUT", "what to show", layout);
        // The last parameter makes the argument optional: leaving out LAYOUT is an error, leaving
        // out EXTRA is not. Arguments are filled in the order they are added.
        line.addArgument("EXTRA", "optional second word", extra, false);
    }

    // Takes the words without the program name and puts it in front, as main would receive them.
    // The list is a copy because of that insertion, and it has no closing null pointer, so parsing
    // has to go by the count.
    Outcome parse(std::vector<const char*> words)
    {
        words.insert(words.begin(), "viewer");
        return line.parse(int(words.size()), words.data());
    }
};

TEST(CommandLineTest, ValuesComeSeparateOrAfterAnEqualsSign)
{
    Program p;
    // Repeating --assets appends in order, whichever way the value is written. The -10 after --at
    // counts as a value although it starts with a dash.
    ASSERT_EQ(p.parse({"a.csb", "--png", "out.png", "--frames=30", "--window", "400x600", "--once", "--assets=x",
                       "--assets", "y", "--at", "-10", "20.5"}),
              Outcome::Run)
        << p.line.error();
    EXPECT_EQ(p.layout, "a.csb");
    EXPECT_EQ(p.png, "out.png");
    EXPECT_EQ(p.frames, 30);
    EXPECT_EQ(p.width, 400);
    EXPECT_EQ(p.height, 600);
    EXPECT_TRUE(p.once);
    EXPECT_EQ(p.assets, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(p.pair, (std::vector<std::string>{"-10", "20.5"}));
    EXPECT_TRUE(p.line.given("--frames"));
    EXPECT_FALSE(p.line.given("--help"));
    EXPECT_EQ(p.extra, "");

    Program q;
    // Only the first equals sign separates name and value, so --png=a=b.png gives "a=b.png". With
    // --at=1 the second value comes from the next word.
    ASSERT_EQ(q.parse({"--png=a=b.png", "--at=1", "2", "--", "--frames", "two"}), Outcome::Run) << q.line.error();
    EXPECT_EQ(q.png, "a=b.png");
    EXPECT_EQ(q.pair, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(q.layout, "--frames") << "after --, every word is an argument";
    EXPECT_EQ(q.extra, "two");
    EXPECT_FALSE(q.line.given("--frames"));
}

struct ErrorCase {
    const char* name;
    std::vector<const char*> words;
    const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class CommandLineErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(CommandLineErrorTest, IsAUsageErrorThatSaysWhat)
{
    Program p;
    EXPECT_EQ(p.parse(GetParam().words), Outcome::UsageError);
    // The message carries no program name; that is added only when it is printed.
    EXPECT_EQ(p.line.error(), GetParam().error);
}

// The size 4294967776 is 2^32 + 480, so cutting it to 32 bits would give an acceptable width of
// 480. Most lists start with "a" to supply LAYOUT, so that its absence is not the error reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrorTest,
    testing::Values(ErrorCase{"notANumber", {"a", "--frames", "12abc"}, "--frames: \"12abc\" is not a whole number"},
                    ErrorCase{"fraction", {"a", "--frames=3.7"}, "--frames: \"3.7\" is not a whole number"},
                    ErrorCase{"aboveRange", {"a", "--frames", "1001"}, "--frames: 1001 is out of range (0 to 1000)"},
                    ErrorCase{"negative", {"a", "--frames", "-1"}, "--frames: -1 is out of range (0 to 1000)"},
                    ErrorCase{"missingValue", {"a", "--frames"}, "--frames needs a value N"},
                    ErrorCase{"emptyValue", {"a", "--frames="}, "--frames needs a value N"},
                    ErrorCase{"optionAsValue", {"a", "--png", "--frames", "3"}, "--png needs a value FILE"},
                    ErrorCase{"secondValueMissing", {"a", "--at", "1"}, "--at needs values X Y"},
                    ErrorCase{"handlerRefuses", {"a", "--at", "bad", "1"}, "--at: bad place"},
                    ErrorCase{"sizeWithoutCross", {"a", "--window", "480"}, "--window: \"480\" is not a size WxH"},
                    ErrorCase{"sizeWithoutHeight", {"a", "--window", "480x"}, "--window: \"480x\" is not a size WxH"},
                    ErrorCase{"sizeOutOfRange", {"a", "--window", "0x800"}, "--window: 0x800 is out of range (each side 1 to 5000)"},
                    ErrorCase{"sizeBeyondInt", {"a", "--window", "4294967776x800"},
                              "--window: 4294967776x800 is out of range (each side 1 to 5000)"},
                    ErrorCase{"flagWithValue", {"a", "--once=yes"}, "--once takes no value"},
                    ErrorCase{"unknownOption", {"a", "--bogus"}, "unknown option --bogus"},
                    ErrorCase{"unknownShortOption", {"a", "-x"}, "unknown option -x"},
                    ErrorCase{"extraArgument", {"a", "b", "c"}, "unexpected argument \"c\""},
                    ErrorCase{"missingArgument", {"--once"}, "missing LAYOUT"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(CommandLineTest, HelpAnywhereWinsOverEverythingElse)
{
    // Two of the lists contain an error before the help word, so parsing must not settle on the
    // first error it meets. The first list spells out its type because the loop cannot deduce one
    // from bare braces.
    for (std::vector<const char*> words : {std::vector<const char*>{"--help"}, {"--bogus", "-h"}, {"a", "--frames", "x", "--help"}}) {
        Program p;
        EXPECT_EQ(p.parse(words), Outcome::Help);
    }
    Program p;
    EXPECT_EQ(p.parse({"--", "--help"}), Outcome::Run) << "after --, --help is a layout's name";
    EXPECT_EQ(p.layout, "--help");
}

TEST(CommandLineTest, HelpHasALineForEveryOptionAndArgument)
{
    Program p;
    const std::string help = p.line.help();
    EXPECT_EQ(help.rfind("usage: viewer [options] LAYOUT [EXTRA]\nShows things.\n", 0), 0u) << help;
    std::istringstream lines(help);
    std::vector<std::string> starts;
    // Entries are indented by two spaces, and their left column ends at the next double space. For
    // "  --png FILE  write a picture" that is found at 12, so 10 characters from position 2 give
    // "--png FILE". Unindented heading lines are skipped.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  ", 0) == 0) starts.push_back(line.substr(2, line.find("  ", 2) - 2));
    // Arguments come before options, each group in the order it was added. The help entry is last,
    // though Program never adds it.
    EXPECT_EQ(starts, (std::vector<std::string>{"LAYOUT", "EXTRA", "--once", "--png FILE", "--assets DIR", "--frames N",
                                                "--window WxH", "--at X Y", "--help, -h"}));
}

TEST(CommandLineTest, ExitStatusIsZeroForHelpTwoForAUsageErrorAndNoneToRun)
{
    Program p;
    // No status means the caller should carry on instead of exiting.
    EXPECT_EQ(p.line.exitStatus(Outcome::Run), std::nullopt);
    // Capturing has to begin before the parse, and fetching the text ends it, so each stream is
    // captured and read once.
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.line.exitStatus(p.parse({"--help"})), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), p.line.help());
    testing::internal::CaptureStderr();
    // The same object parses a second time here, and the earlier help request must not carry over.
    EXPECT_EQ(p.line.exitStatus(p.parse({"a", "--frames", "x"})), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "viewer: --frames: \"x\" is not a whole number\nusage: viewer [options] LAYOUT [EXTRA] (--help lists "
              "the options)\n");
    // A rule between options is reported the same way.
    EXPECT_EQ(p.line.fail("--png and --once do not mix"), Outcome::UsageError);
    // The new message replaces the one left by the failed parse above.
    EXPECT_EQ(p.line.error(), "--png and --once do not mix");
}

} // namespace
