/*
 * Checks which folder resolveWritableFolder picks: the caller's choice first, then a named
 * environment variable, then XDG_DATA_HOME or the home folder with the game's name added. A table
 * of cases feeds one parameterized test, and a separate test covers a missing HOME. Both change
 * the process environment through a guard object that has to live across the call, since its
 * destructor puts the old values back.
 */
#include "engine/platform/WritableFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

using engine::resolveWritableFolder;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void set(const std::string& name, const std::optional<std::string>& value)
    {
        // Only the first change of a name records its old value. On a second change the variable
        // already holds the test's own value, and saving that would lose the original.
        if (!_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ~ScopedEnvironment()
    {
        // A saved nullopt means the variable did not exist, so it is removed again rather than
        // left behind as an empty text.
        for (const auto& [name, value] : _saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

struct FolderCase {
    const char* name;
    const char* chosen;
    // nullopt removes the variable while "" sets it to an empty text; the cases expect both to
    // fall through to the next source.
    std::optional<std::string> variable, xdg, home;
    const char* expected;
};

// Failures name the case, not its bytes.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class WritableFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(WritableFolderTest, ChosenFolderThenVariableThenUserDataFolder)
{
    const FolderCase& c = GetParam();
    ScopedEnvironment environment;
    environment.set("NG_TEST_DATA_DIR", c.variable);
    environment.set("XDG_DATA_HOME", c.xdg);
    environment.set("HOME", c.home);
    EXPECT_EQ(resolveWritableFolder(c.chosen, "NG_TEST_DATA_DIR", "some-game"), c.expected);
}

const std::string kHome = "/home/pilot";

INSTANTIATE_TEST_SUITE_P(
    Cases, WritableFolderTest,
    testing::Values(
        FolderCase{"chosenWins", "/saves", "/from-variable", "/xdg", kHome, "/saves"},
        FolderCase{"chosenMayBeRelative", "saves", std::nullopt, std::nullopt, kHome, "saves"},
        FolderCase{"variableNext", "", "/from-variable", "/xdg", kHome, "/from-variable"},
        FolderCase{"emptyVariableIsUnset", "", "", "/xdg", kHome, "/xdg/some-game"},
        FolderCase{"xdgDataHome", "", std::nullopt, "/xdg", kHome, "/xdg/some-game"},
        FolderCase{"relativeXdgIsIgnored", "", std::nullopt, "xdg", kHome, "/home/pilot/.local/share/some-game"},
        FolderCase{"emptyXdgIsIgnored", "", std::nullopt, "", kHome, "/home/pilot/.local/share/some-game"},
        FolderCase{"homeLast", "", std::nullopt, std::nullopt, kHome, "/home/pilot/.local/share/some-game"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// The account's home folder differs between machines, so only the leading slash and the tail are
// compared.
TEST(WritableFolderTest, WithoutHomeTheAccountsHomeFolderIsUsed)
{
    ScopedEnvironment environment;
    environment.set("NG_TEST_DATA_DIR", std::nullopt);
    environment.set("XDG_DATA_HOME", std::nullopt);
    environment.set("HOME", std::nullopt);
    const std::string folder = resolveWritableFolder("", "NG_TEST_DATA_DIR", "some-game");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/') << folder;
    const std::string tail = "/.local/share/some-game";
    // A folder shorter than the tail would make the unsigned subtraction below wrap, and substr
    // would throw.
    ASSERT_GE(folder.size(), tail.size());
    EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail);
}

} // namespace
