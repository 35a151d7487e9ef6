// Numbers in the save file: how they are parsed, the ranges they are read into, and that no value
// a file can hold makes the store's arithmetic overflow.
#include "tests/game/data/DataFixture.h"

#include <tinyxml2.h>

#include <climits>

namespace {

using SaveValues = DataFixture;

// A profile document holding only the given elements; "EFighter_2/mCurEXP" goes into a fighter.
std::string documentWith(const std::vector<std::pair<std::string, std::string>>& values)
{
    // Names and values go into the text unescaped, so they must not contain characters that are
    // special in XML. Two parts of one fighter would become two elements of the same name, each
    // with one part.
    std::string body;
    for (const auto& [name, value] : values) {
        std::size_t slash = name.find('/');
        if (slash == std::string::npos) {
            body += "<" + name + " value=\"" + value + "\"/>";
        } else {
            std::string fighter = name.substr(0, slash);
            body += "<" + fighter + "><" + name.substr(slash + 1) + " value=\"" + value + "\"/></" + fighter +
                    ">";
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><config>" + body + "</config>";
}

// The value the store saves for one element, fighters addressed as "EFighter_2/mCurEXP".
std::string savedValue(GameConfigData& store, const std::string& name)
{
    // Reading the built document instead of a getter lets a test check any element by its name,
    // without a file on disk.
    std::string xml = store.buildSaveDocument();
    tinyxml2::XMLDocument document;
    document.Parse(xml.data(), xml.size());
    const tinyxml2::XMLElement* element = document.RootElement();
    std::size_t start = 0;
    // For "EFighter_2/mCurEXP" the first turn takes the 10 characters before the slash and moves
    // start to 11. The second finds no more slashes, so min gives the length 18, the part is
    // looked up, and start becomes 19, which ends the loop. An element that is not found ends it
    // early.
    while (element && start <= name.size()) {
        std::size_t slash = std::min(name.find('/', start), name.size());
        element = element->FirstChildElement(name.substr(start, slash - start).c_str());
        start = slash + 1;
    }
    // An absent element and an absent attribute both come back as "missing", which cannot be
    // mistaken for a number.
    const char* value = element ? element->Attribute("value") : nullptr;
    return value ? value : "missing";
}

TEST_F(SaveValues, OnlyWholeNumbersWithinIntAreRead)
{
    // Text that is not entirely a whole number within int is dropped, not cut short or clamped:
    // "12abc" does not become 12, and 2147483648 becomes 0 instead of INT_MAX.
    struct Case {
        const char* text;
        const char* stored;
    } cases[] = {
        {"2147483647", "2147483647"},
        {"-2147483648", "-2147483648"},
        {"42", "42"},
        {"5000000000", "0"}, // would wrap to 705032704
        {"2147483648", "0"},
        {"-2147483649", "0"},
        {"12abc", "0"},
        {"3.7", "0"},
        {"1e3", "0"},
        {"0x10", "0"},
        {"", "0"},
        {"-", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        GameConfigData store;
        // The same text goes into a plain element and into a fighter's part, so both places are
        // held to the same parsing rule.
        std::string xml = documentWith({{"curStone", c.text}, {"EFighter_1/mCurEXP", c.text}});
        ASSERT_EQ(store.loadSaveDocument(xml.data(), xml.size()), GameConfigData::LoadResult::Loaded);
        EXPECT_EQ(savedValue(store, "curStone"), c.stored);
        // INT_MIN is a valid number and curStone keeps it, but experience is then raised to its
        // lower bound of 0. The other rows expect the same result in both places.
        std::string exp =
            std::string(c.stored) == "-2147483648" ? "0" : c.stored; // experience is never negative
        EXPECT_EQ(savedValue(store, "EFighter_1/mCurEXP"), exp);
    }
}

TEST_F(SaveValues, BoundedValuesAreReadIntoTheirRange)
{
    const std::string max = std::to_string(INT_MAX), min = std::to_string(INT_MIN);
    // Both extremes are valid ints, so a bound in the last column comes from the range and not
    // from rejected text. Bounds can differ within one kind of value: fighter 0 has levels 1 to
    // 30, while fighter 4 goes up to 100. The last row shows an element without a lower bound,
    // which keeps INT_MIN.
    struct Case {
        std::string name, value, expected;
    } cases[] = {
        {"currentLevel", max, "90"},
        {"currentLevel", min, "0"},
        {"currentLevel", "17", "17"},
        {"currentLevel", "90", "90"},   // after "next stage" on the last stage
        {"unLockMaxLevel", max, "90"},
        {"unLockMaxLevel", min, "0"},
        {"curStoneLevel", max, "26"},
        {"curStoneLevel", min, "-1"},
        {"curMedalLevel", max, "26"},
        {"curMedalLevel", "-7", "-1"},
        {"fighterStar", max, "5"},
        {"fighterStar", min, "0"},
        {"curPS", min, "0"},
        {"curPS", "90", "90"},
        {"curPS", max, "9999999"},
        {"novIndex", max, "7"},
        {"novIndex", min, "0"},
        {"cycIndex", min, "0"},
        {"cycIndex", "45", "45"},
        {"LotteryIndex", min, "0"},
        {"NebulaAwardReNew_Week", max, "6"},
        {"NebulaAwardReNew_Week", min, "-1"},
        {"levelStar7", max, "3"},
        {"levelStar7", min, "0"},
        {"EFighter_0/mCurLevel", max, "30"},
        {"EFighter_4/mCurLevel", max, "100"},
        {"EFighter_2/mCurLevel", min, "0"},
        {"EFighter_0/mCurLevel", "0", "1"},   // the first fighter is always owned
        {"EFighter_0/mCurLevel", min, "1"},
        {"EFighter_1/mCurEMain", max, "16"},
        {"EFighter_3/mCurEBB", min, "0"},
        {"EFighter_0/mCurEXP", min, "0"},
        {"accEndlessScore", min, min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " = " + c.value);
        GameConfigData store;
        // The document holds one element only, so the result cannot depend on other values in the
        // file.
        std::string xml = documentWith({{c.name, c.value}});
        ASSERT_EQ(store.loadSaveDocument(xml.data(), xml.size()), GameConfigData::LoadResult::Loaded);
        EXPECT_EQ(savedValue(store, c.name), c.expected);
    }
}

class ExtremeSaveValues : public DataFixture {
protected:
    // Each number of a full profile set to one extreme in turn; the start sequence and the store's
    // readers and adders then run (the sanitizer build turns any overflow into a failure).
    void startWithEachNumberAt(int extreme)
    {
        GameConfigData defaults;
        // This text stays unchanged and is parsed again for each name, so exactly one number is
        // extreme at a time.
        const std::string document = defaults.buildSaveDocument();
        std::vector<std::string> names;
        {
            tinyxml2::XMLDocument parsed;
            parsed.Parse(document.data(), document.size());
            const tinyxml2::XMLElement* root = parsed.RootElement();
            for (const auto* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
                if (child->FirstChildElement()) {
                    for (const auto* part = child->FirstChildElement(); part;
                         part = part->NextSiblingElement())
                        names.push_back(std::string(child->Name()) + "/" + part->Name());
                } else if (std::string value = child->Attribute("value");
                           value != "true" && value != "false") {
                    // Elements holding true or false are left out, since an extreme number makes
                    // no sense for them. They are the ten nebulaAward flags and the two sound
                    // settings, which takes the 259 plain elements down to 247.
                    names.push_back(child->Name());
                }
            }
        }
        // Without this count, a mistake in collecting the names would quietly leave numbers
        // untested. A new number in the file has to raise it.
        ASSERT_EQ(names.size(), 247u + 30u + 2u) << "every number of the file";

        for (const std::string& name : names) {
            SCOPED_TRACE(name + " = " + std::to_string(extreme));
            tinyxml2::XMLDocument edited;
            edited.Parse(document.data(), document.size());
            tinyxml2::XMLElement* element = edited.RootElement();
            std::size_t start = 0;
            // This is the same walk as in savedValue, but without a null check: the names were
            // collected from this very document, so each lookup finds its element.
            while (start <= name.size()) {
                std::size_t slash = std::min(name.find('/', start), name.size());
                element = element->FirstChildElement(name.substr(start, slash - start).c_str());
                start = slash + 1;
            }
            element->SetAttribute("value", extreme);
            tinyxml2::XMLPrinter printer;
            edited.Print(&printer);
            // The edited profile goes through the file, so that reload runs the start sequence on
            // it and not just the parser.
            writeFile(savePath(), printer.CStr());

            auto store = reload();
            // The results are ignored; the calls are made for the arithmetic behind them.
            store->getCurAchievements();
            store->getCurMAXPower();
            store->getCurFighterPower();
            for (int i = 0; i < kGKBaoXiangCount; ++i)
                store->getGKBaoXiang(i);
            store->ReNewNebulaAward();
            store->getCurLevelScore();
            store->getCurLottery();
            // Adding 1 pushes a value at INT_MAX over the end, and adding -1 does the same at
            // INT_MIN. Both signs run for either extreme.
            for (int n : {1, -1}) {
                store->addCoin(n);
                store->addDiamond(n);
                store->addCurStone(n);
                store->addCurMedal(n);
                store->addCurfighterPieces(n);
                store->addSecKill(n);
                store->addInvincibility(n);
                store->addHTreasure(n);
                store->addCurPS(n, true);
                store->addCurFighterEXP(n);
                store->addAccTrainingNum(n);
                store->addAccTrainingScore(n);
                store->addAccEndlessNum(n);
                store->addAccEndlessScore(n);
                store->addAccEndLessCoin(n);
                store->addAccEndLessEXP(n);
                store->addAccEndLessDia(n);
                store->addAccEndLessStone(n);
                store->addAccTrainingDia(n);
                store->addAccTrainingMedal(n);
            }
            store->curFighterLevelUp();
            store->setFighterStarUp();
            // Saving comes last, so the document is also built from the values the calls above
            // have left behind.
            EXPECT_TRUE(store->writeData());
        }
    }
};

TEST_F(ExtremeSaveValues, LargestNumbersNeverOverflow)
{
    startWithEachNumberAt(INT_MAX);
}
TEST_F(ExtremeSaveValues, SmallestNumbersNeverOverflow)
{
    startWithEachNumberAt(INT_MIN);
}

TEST_F(SaveValues, AddsStopAtTheEndsOfTheIntRange)
{
    // The first add reaches the end of the range exactly, and the second would pass it.
    data->addCurStone(INT_MAX);
    data->addCurStone(5);
    EXPECT_EQ(data->getCurStone(), INT_MAX);
    data->addCurMedal(INT_MIN);
    data->addCurMedal(-5);
    EXPECT_EQ(data->getCurMedal(), INT_MIN);
    // One call is enough here, because curPS starts at 80. The result also shows that the limit of
    // 9999999 applied when reading a file does not hold for this add.
    data->addCurPS(INT_MAX, true);
    EXPECT_EQ(data->getCurPS(), INT_MAX);
    // Two such adds would wrap to -2 in 32 bits, so a result of INT_MAX shows that the sum was
    // stopped at the end.
    data->addAccEndlessScore(INT_MAX);
    data->addAccEndlessScore(INT_MAX);
    EXPECT_EQ(data->getAccEndlessScore(), INT_MAX);
}

} // namespace
