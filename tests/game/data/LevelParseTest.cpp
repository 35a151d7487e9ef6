// Parsing single stage texts, and the small tables that go with the stages.
#include "tests/game/data/DataFixture.h"

#include <memory>
#include <string>

namespace {

using LevelParse = DataFixture;

// The caller owns the returned record, so it is freed when the test's variable goes out of scope.
// The 5 is the stage number handed in beside the text. It differs from the "level": 1 in kMinimal,
// which lets a test tell which of the two ends up in the record.
std::unique_ptr<LevelData> parse(GameConfigData& data, const std::string& text)
{
    return std::unique_ptr<LevelData>(data.readLevelDataStr(text.c_str(), 5));
}

// The object is left open on purpose: a test appends either "}" or a comma, more members and the
// closing brace. Used as it stands, it is a truncated text.
const char* const kMinimal = R"({"level": 1, "showname": "x", "showfile": "y.csb", "coin": 7, "exp": 8, "propTime": 15)";

TEST_F(LevelParse, OptionalPartsMayBeMissing)
{
    auto onlyStone = parse(*data, std::string(kMinimal) + R"(, "extra": {"stone": 2}})");
    ASSERT_NE(onlyStone, nullptr);
    ASSERT_NE(onlyStone->extra, nullptr);
    EXPECT_EQ(onlyStone->extra->stone, 2);
    // The parts missing from "extra" must read as 0, not as leftover memory. One sum covers the
    // three fields.
    EXPECT_EQ(onlyStone->extra->coin + onlyStone->extra->exp + onlyStone->extra->medal, 0);
    // The argument wins over the text: 5 was passed in, while the text says 1.
    EXPECT_EQ(onlyStone->level, 5);
    EXPECT_EQ(onlyStone->coin, 7);
    EXPECT_EQ(onlyStone->showfile, "y.csb");

    auto bare = parse(*data, std::string(kMinimal) + "}");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->extra, nullptr);
    EXPECT_EQ(bare->boss, nullptr);
    EXPECT_TRUE(bare->groups.empty());
}

TEST_F(LevelParse, GroupsAndBossAreReadInTextOrder)
{
    // The text goes on from the open object of kMinimal, and its last brace closes that object.
    // The groups come with soldier_type 2 before 1, so a reader that sorted them by type would
    // fail the checks on groups[0].
    std::string text = std::string(kMinimal) + R"(,
        "list_SD": [
          {"soldier_type": 2, "soldier": {"index": 4, "num": 3, "waveNum": 1, "nLife": 50, "attackPower": 6,
           "score": 9, "movingSpeed": 220.5, "launchSpeed": 1.8, "propChance": 40, "leaveTime": 15,
           "ballistic": [{"index": 2, "num": 5, "waveNum": 3}, {"index": 4, "num": 12, "waveNum": 2}]}},
          {"soldier_type": 1, "soldier": {"index": 7, "num": 1, "waveNum": 1, "nLife": 1, "attackPower": 1,
           "score": 1, "movingSpeed": 200, "launchSpeed": 2, "propChance": 1, "leaveTime": 15, "ballistic": []}}
        ],
        "boss": {"index": 16, "nLife": 900, "attackPower": 30, "score": 77, "movingSpeed": 500,
                 "launchSpeed": 0.2, "ballistic": [{"index": 3, "num": 2, "waveNum": 5}]}})";
    auto level = parse(*data, text);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->groups.size(), 2u);
    const SoldierData& first = *level->groups[0];
    EXPECT_EQ(first.soldier_type, 2);
    EXPECT_EQ(first.soldier.index, 4);
    EXPECT_EQ(first.soldier.num, 3);
    EXPECT_EQ(first.soldier.nLife, 50);
    EXPECT_EQ(first.soldier.attackPower, 6);
    EXPECT_EQ(first.soldier.score, 9);
    EXPECT_FLOAT_EQ(first.soldier.movingSpeed, 220.5f);
    EXPECT_FLOAT_EQ(first.soldier.launchSpeed, 1.8f);
    EXPECT_EQ(first.soldier.propChance, 40);
    ASSERT_EQ(first.soldier.ballistic.size(), 2u);
    EXPECT_EQ(first.soldier.ballistic[1].index, 4);
    EXPECT_EQ(first.soldier.ballistic[1].num, 12);
    EXPECT_EQ(first.soldier.ballistic[1].waveNum, 2);
    EXPECT_EQ(level->groups[1]->soldier.index, 7);
    ASSERT_NE(level->boss, nullptr);
    EXPECT_EQ(level->boss->index, 16);
    EXPECT_EQ(level->boss->nLife, 900);
    EXPECT_EQ(level->boss->score, 77);
    EXPECT_FLOAT_EQ(level->boss->launchSpeed, 0.2f);
    ASSERT_EQ(level->boss->ballistic.size(), 1u);
}

TEST_F(LevelParse, BadTextsYieldNoRecordAndNeverCrash)
{
    // A parser that recurses once per bracket without a depth limit would run out of stack here.
    // The text is tried both as the root and below "list_SD", so both ways into the nesting are
    // covered.
    const std::string deep(100000, '[');
    // "[1, 2]" and "42" are well-formed JSON, yet they give no record because the root must be an
    // object.
    const std::string cases[] = {
        "", "{", "not json", "[1, 2]", "42", deep,
        std::string(R"({"list_SD": )") + deep,
    };
    // The message shows at most 20 characters, which keeps a failure on the 100000-bracket text
    // readable.
    for (const std::string& text : cases) EXPECT_EQ(parse(*data, text), nullptr) << text.substr(0, 20);
    EXPECT_EQ(data->readLevelDataStr(nullptr, 0), nullptr);

    // Mistyped values read as 0 instead of stopping the game.
    auto mistyped = parse(*data, R"({"coin": "many", "exp": 1.5, "propTime": null, "showname": 3,
        "list_SD": [7, {"soldier": []}, {"soldier": {"num": "3", "ballistic": [1, {"num": 4}]}}],
        "extra": [], "boss": 5})");
    ASSERT_NE(mistyped, nullptr);
    EXPECT_EQ(mistyped->coin, 0);
    EXPECT_EQ(mistyped->exp, 0);
    EXPECT_EQ(mistyped->showname, "");
    // The entry 7 is no object but still takes a place in the list, so later groups keep the index
    // they have in the text. The ballistic list does the same: the 1 fills slot 0 and "num": 4 is
    // found in slot 1.
    ASSERT_EQ(mistyped->groups.size(), 3u);
    EXPECT_EQ(mistyped->groups[2]->soldier.num, 0);
    ASSERT_EQ(mistyped->groups[2]->soldier.ballistic.size(), 2u);
    EXPECT_EQ(mistyped->groups[2]->soldier.ballistic[1].num, 4);
    // A boss of the wrong type gives a record of zeros, whereas a missing "boss" gives a null
    // pointer.
    ASSERT_NE(mistyped->boss, nullptr);
    EXPECT_EQ(mistyped->boss->nLife, 0);
}

TEST_F(LevelParse, LookupsOutsideTheTablesAnswerNothing)
{
    data->loadLevels();
    // Stage numbers run from 0 to 89, so both neighbours of that range are refused. Boss numbers
    // start at 1 instead, which is why 0 is refused below.
    EXPECT_EQ(data->getLevelDataByLevel(-1), nullptr);
    EXPECT_EQ(data->getLevelDataByLevel(90), nullptr);
    EXPECT_NE(data->getLevelDataByLevel(89), nullptr);
    EXPECT_EQ(data->getBossFileAndAni(0), nullptr);
    EXPECT_EQ(data->getBossFileAndAni(17), nullptr);

    // Past the last stage (after its "next stage") stands for the last stage.
    data->setCurLevel(90);
    ASSERT_NE(data->getCurLevelStarScore(), nullptr);
    EXPECT_EQ(data->getCurLevelStarScore()->level, 89);
    data->setCurLevel(12);
    ASSERT_NE(data->getCurLevelStarScore(), nullptr);
    EXPECT_EQ(data->getCurLevelStarScore()->level, 12);
}

TEST_F(LevelParse, BossAnimationEntries)
{
    // The attack range is not in the table because it is 80 to 110 for each boss listed. Idle
    // starts where the entrance ends, and death lasts 34 frames, such as 130 to 164 for boss 2.
    struct Case {
        int index;
        FrameRange entrance, idle, death;
    } cases[] = {
        {1, {0, 50}, {50, 80}, {110, 144}},   {2, {0, 50}, {50, 130}, {130, 164}},
        {11, {0, 50}, {50, 130}, {130, 164}}, {3, {0, 30}, {30, 110}, {110, 144}},
        {4, {0, 40}, {40, 100}, {100, 134}},  {8, {0, 40}, {40, 100}, {100, 134}},
        {7, {0, 50}, {50, 110}, {110, 144}},  {15, {0, 50}, {50, 110}, {110, 144}},
        {16, {0, 65}, {65, 125}, {125, 159}},
    };
    for (const Case& c : cases) {
        const BossFileAndAni* entry = data->getBossFileAndAni(c.index);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->file, "smallboos_" + std::to_string(c.index) + ".csb");
        EXPECT_EQ(entry->entrance.start, c.entrance.start);
        EXPECT_EQ(entry->entrance.end, c.entrance.end);
        EXPECT_EQ(entry->idle.start, c.idle.start);
        EXPECT_EQ(entry->idle.end, c.idle.end);
        EXPECT_EQ(entry->attack.start, 80);
        EXPECT_EQ(entry->attack.end, 110);
        EXPECT_EQ(entry->death.start, c.death.start);
        EXPECT_EQ(entry->death.end, c.death.end);
    }
}

TEST_F(LevelParse, StarRating)
{
    const StarScore* stars = data->getCurLevelStarScore();
    ASSERT_NE(stars, nullptr);
    struct Case {
        // Life decides first: 59 of 100 earns one star even with 100000 points, while 60 of 100
        // earns two. The third star also needs 1000 points, so 999 stays at two, and full life
        // with no points does as well.
        int life, fullLife, score, expected;
    } cases[] = {{60, 100, 1000, 3}, {60, 100, 999, 2}, {59, 100, 100000, 1}, {100, 100, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(stars->rate(static_cast<float>(c.life) / static_cast<float>(c.fullLife), c.score), c.expected);
}

} // namespace
