/*
 * Checks how texts are chosen and looked up: a `key = text` table is parsed, a language is picked
 * from environment variables, browser tags or a short code, and a key then yields either the
 * Chinese passed in or the English from the table. The language, the table and the listeners are
 * reached through static calls and outlast a single test, so the test that changes them runs in a
 * fixture that puts Chinese and an empty table back. The parsing and rule tests use only arguments
 * and results.
 */
#include "game/support/Texts.h"

#include "engine/testing/HeadlessSceneTest.h"
#include "game/support/ToolFun.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The GB2312 bytes of a UTF-8 text, as the text tables hold them.
std::string gb(const std::string& utf8)
{
    // A Chinese character takes three bytes in UTF-8 and two in GB2312, so this is ample: "领取" is
    // 6 bytes in, 4 out, with 28 reserved. The vector starts zeroed, and the returned string ends
    // at the first zero byte.
    std::vector<char> out(utf8.size() * 2 + 16);
    ToolFun::code_convert("utf-8", "gb2312", utf8.c_str(), static_cast<unsigned>(utf8.size()), out.data(),
                          static_cast<unsigned>(out.size()));
    return out.data();
}

class TextsTest : public engine::HeadlessSceneTest {
protected:
    // Without this, a later test in the same process could start in English with this test's
    // table.
    void TearDown() override
    {
        Texts::setLanguage(Language::Chinese);
        Texts::setEnglishTable({});
    }
};

} // namespace

TEST(TextsTable, ReadsKeysAndTextsAndRefusesWhatIsNeither)
{
    std::map<std::string, std::string> table;
    std::string error;
    // The input mixes what a hand-edited file may hold: a byte order mark, a comment, a blank
    // line, a CR LF end, indentation and a last line without a newline. In the file itself `\n` is
    // two characters that become a line break, and a doubled backslash becomes one. Only the first
    // `=` splits a line, so kEquals keeps "a = b".
    ASSERT_TRUE(Texts::parseTable("\xEF\xBB\xBF# glossary\n\nkClaim = Claim\r\n  kTip.2 =Two\\nlines \n"
                                  "kPath = a\\\\b\nkEmpty =\nkEquals = a = b",
                                  table, error))
        << error;
    EXPECT_EQ(table, (std::map<std::string, std::string>{{"kClaim", "Claim"},
                                                         {"kTip.2", "Two\nlines"},
                                                         {"kPath", "a\\b"},
                                                         {"kEmpty", ""},
                                                         {"kEquals", "a = b"}}));
    // Each message opens with the line number counted from 1. A repeated key is an error even
    // though both lines are well formed; neither value quietly wins.
    const struct {
        const char* bytes;
        const char* error;
    } refused[] = {
        {"kA = 1\njust words\n", "2: not `key = text`"},
        {"= no key", "1: not `key = text`"},
        {"two words = x", "1: not `key = text`"},
        {"kA = 1\nkA = 2", "2: kA is given twice"},
        {"kA = tab\\t", "1: `\\` starts `\\n` or `\\\\` only"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.bytes);
        EXPECT_FALSE(Texts::parseTable(c.bytes, table, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(TextsLanguage, TheSystemLanguageRule)
{
    // The first variable that is set and not empty decides alone, in the order LC_ALL,
    // LC_MESSAGES, LANG. Its value gives Chinese for zh, C or POSIX and English for another
    // language; with none set the answer is Chinese.
    const struct {
        const char *lcAll, *lcMessages, *lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, Language::Chinese},   // unknown
        {"", "", "", Language::Chinese},
        {nullptr, nullptr, "C", Language::Chinese},
        {nullptr, nullptr, "C.UTF-8", Language::Chinese},
        {nullptr, nullptr, "POSIX", Language::Chinese},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, nullptr, "zh_TW", Language::Chinese},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, "ja", Language::English},
        {nullptr, "fr_FR.UTF-8", "zh_CN.UTF-8", Language::English},   // LC_MESSAGES before LANG
        {"zh_CN.UTF-8", "en_GB", "en_US", Language::Chinese},          // LC_ALL before both
        {"C", "en_GB", nullptr, Language::Chinese},                    // a set C wins too
        {"", "en_GB", "zh_CN", Language::English},                     // an empty one is not set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(Texts::ofEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
    // Tags are tried in order and those that are neither Chinese nor English are passed over:
    // "fr-FR,zh-CN,en" skips French and stops at Chinese. A list with neither gives English, an
    // empty one Chinese. Spaces and letter case do not matter.
    const struct {
        const char* tags;
        Language expected;
    } browsers[] = {
        {"", Language::Chinese},
        {"zh-CN", Language::Chinese},
        {"zh-Hant-TW,en", Language::Chinese},
        {"en-US,zh-CN", Language::English},
        {"fr-FR,zh-CN,en", Language::Chinese},   // the first language the game has
        {"de-DE,fr", Language::English},
        {" EN-gb ", Language::English},
    };
    for (const auto& c : browsers) {
        SCOPED_TRACE(c.tags);
        EXPECT_EQ(Texts::ofBrowserLanguages(c.tags), c.expected);
    }
    // Starts as the opposite of the first expected answer, so the check on "zh" proves that the
    // call wrote to it.
    Language language = Language::English;
    EXPECT_TRUE(Texts::fromCode("zh", language));
    EXPECT_EQ(language, Language::Chinese);
    EXPECT_TRUE(Texts::fromCode("en", language));
    EXPECT_EQ(language, Language::English);
    EXPECT_FALSE(Texts::fromCode("fr", language));
    EXPECT_FALSE(Texts::fromCode("", language));
}

TEST_F(TextsTest, ChineseAsItStandsEnglishFromTheTableAndAFaultShowsTheKey)
{
    // get() takes its Chinese as GB2312 bytes and answers in UTF-8, while getUtf8() takes UTF-8
    // already.
    const std::string chinese = gb("领取"), format = gb("关卡-%d"), names[2] = {gb("疾风号"), gb("雷霆号")};
    // kBad has %s where the Chinese format has %d, and kNames has an entry for index 1 but none
    // for index 0; both faults are used below.
    Texts::setEnglishTable({{"kClaim", "Claim"}, {"kStage", "Stage %d"}, {"kBad", "Stage %s"}, {"kNames.1", "Thunder"}});
    EXPECT_EQ(Texts::get("kClaim", chinese.c_str()), "领取");
    EXPECT_EQ(Texts::get("kNames", 1, names[1].c_str()), "雷霆号");
    EXPECT_EQ(Texts::getUtf8("boss.x", "掠夺者"), "掠夺者");

    int told = 0;
    Language toldOf = Language::Chinese;
    const int id = Texts::addListener([&](Language l) { ++told, toldOf = l; });
    Texts::setLanguage(Language::English);
    Texts::setLanguage(Language::English);   // no change, nothing to tell
    EXPECT_EQ(told, 1);
    EXPECT_EQ(toldOf, Language::English);
    // The listener holds references to this test's local variables, so it must be gone before they
    // are.
    Texts::removeListener(id);

    EXPECT_EQ(Texts::get("kClaim", chinese.c_str()), "Claim");
    EXPECT_EQ(Texts::get("kStage", format.c_str()), "Stage %d");
    EXPECT_EQ(Texts::get("kNames", 1, names[1].c_str()), "Thunder");
    // Empties the log so that the count below covers only the three faulty lookups. They involve
    // two keys, and the second kBad adds no line, hence 2 errors.
    engine.clearLog();
    // Missing, or a format whose conversions are not the Chinese one's: the key, said once.
    EXPECT_EQ(Texts::get("kNames", 0, names[0].c_str()), "kNames.0");
    EXPECT_EQ(Texts::get("kBad", format.c_str()), "kBad");
    EXPECT_EQ(Texts::get("kBad", format.c_str()), "kBad");
    EXPECT_EQ(engine.countLog(engine::LogLevel::Error), 2u);
    Texts::setLanguage(Language::Chinese);
    EXPECT_EQ(told, 1) << "a removed listener hears nothing";
}

// Flags and width stay part of a conversion, `%%` is plain text and not listed, and a lone `%` at
// the end is reported as it stands.
TEST(TextsFormat, ConversionsInOrder)
{
    EXPECT_EQ(Texts::conversions("通关%d-%d"), (std::vector<std::string>{"%d", "%d"}));
    EXPECT_EQ(Texts::conversions("%07d and %s, 100%% sure"), (std::vector<std::string>{"%07d", "%s"}));
    EXPECT_TRUE(Texts::conversions("no numbers").empty());
    EXPECT_EQ(Texts::conversions("at the end %"), (std::vector<std::string>{"%"}));
}
