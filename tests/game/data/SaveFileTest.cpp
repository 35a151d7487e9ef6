// The save file: layout, round trip, tolerant reading and safe writing.
#include "tests/game/data/DataFixture.h"

#include <tinyxml2.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using SaveFile = DataFixture;
using Elements = std::vector<std::pair<std::string, std::string>>;

// The file's elements in order, fighters flattened as "EFighter_2/mCurEXP".
Elements elementsOf(const std::string& xml)
{
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(xml.data(), xml.size()), tinyxml2::XML_SUCCESS);
    Elements elements;
    const tinyxml2::XMLElement* root = document.RootElement();
    // The parse check above does not stop the function, and a document that failed to parse may
    // have no root. The empty list then makes the caller's comparison fail instead of a null
    // pointer being followed.
    if (!root) return elements;
    for (const auto* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // An element with children counts as a fighter: its parts are listed under the joined
        // name, and the parent gets no entry of its own.
        if (child->FirstChildElement()) {
            for (const auto* part = child->FirstChildElement(); part; part = part->NextSiblingElement())
                elements.emplace_back(std::string(child->Name()) + "/" + part->Name(), part->Attribute("value"));
        } else {
            // Attribute returns null when the attribute is absent, and a std::string must not be
            // built from null, so a missing value is listed as empty text.
            elements.emplace_back(child->Name(), child->Attribute("value") ? child->Attribute("value") : "");
        }
    }
    return elements;
}

// The order is spelled out instead of being taken from the store, so a renamed, moved or dropped
// element makes the comparison fail. A new element belongs at the position where the store writes
// it.
std::vector<std::string> expectedOrder()
{
    std::vector<std::string> names = {
        "month", "day", "firstOpenTime", "novmonth", "novday", "novIndex", "cycmonth", "cycday", "cycIndex",
        "Lotterymonth", "Lotteryday", "LotteryIndex", "NebulaAwardReNew_Year", "NebulaAwardReNew_YDay",
        "NebulaAwardReNew_Week", "curCoin", "accCoin", "diamond", "currentLevel", "unLockMaxLevel",
        "curStoneLevel", "curMedalLevel", "curAchievement", "accTreasure", "accHTreasure", "accTrainingNum",
        "accTrainingScore", "accEndlessNum", "accEndlessScore", "accEndlessCoin", "accEndLessEXP",
        "accEndLessDia", "accEndLessStone", "accTrainingDia", "accTrainingMedal", "curPS", "timePS",
        "curfighterPieces", "SecKill", "Invincibility", "bronzeCardDay", "bronzeCardMonth", "bronzeCardIndex",
        "curStone", "curMedal", "limitedPrud_1", "limitedPrud_2", "limitedPrud_3", "limitedPrud_4",
        "limitedPrud_5", "curDiamondGradeLevell", "ranking", "fighterStar", "NewHandStep"};
    for (int i = 0; i < 10; ++i) names.push_back("nebulaAward_" + std::to_string(i));
    for (const char* name : {"gkBaoXiangNextIndex", "musicEnable", "effectEnable", "EA_FighterLevel",
                             "EA_FighterNum", "EA_AccCoin", "EA_GKLevel", "EA_EndlessNum", "EA_EndlessScore",
                             "EA_Power", "EA_Stone", "EA_Medal", "EA_Treasure", "EA_Training", "curFighter"})
        names.push_back(name);
    for (int i = 0; i < 90; ++i) names.push_back("maxScore" + std::to_string(i));
    for (int i = 0; i < 90; ++i) names.push_back("levelStar" + std::to_string(i));
    for (int f = 0; f < 5; ++f)
        for (const char* part : {"mCurLevel", "mCurEXP", "mCurEMain", "mCurESec", "mCurEWM", "mCurEBB"})
            names.push_back("EFighter_" + std::to_string(f) + "/" + part);
    names.push_back("controlScheme");   // later settings follow the fighters
    names.push_back("language");
    return names;
}

// Changes every saved value of the profile away from its default.
void changeEverything(GameConfigData& d)
{
    // Values set here have to differ from a fresh profile, because
    // EveryChangedValueSurvivesWriteAndRead compares the two documents element by element. A newly
    // saved element needs a line here, or that test names it as unchanged.
    d.setMonth(3);
    d.setDay(5);
    Daily nov{3, 4, 5}, cyc{6, 7, 8}, card{9, 10, 11}, hunt{12, 13, 2};
    d.setNovDaily(&nov);
    d.setCycDaily(&cyc);
    d.setBronzeCardDaily(&card);
    d.setCurLottery(&hunt);
    *d.getNebulaRenewal() = {2025, 100, 4};
    d.addCoin(1234);
    d.addCoin(-34);
    d.addDiamond(77);
    d.setCurLevel(17);
    for (int i = 0; i < 20; ++i) d.setMaxUnLockLevel();
    d.setStoneLevel(4);
    d.setMedalLevel(6);
    d.addHTreasure(3);
    d.addAccTrainingNum(4);
    d.addAccTrainingScore(5000);
    d.addAccEndlessNum(6);
    d.addAccEndlessScore(17000);
    d.addAccEndLessCoin(800);
    d.addAccEndLessEXP(900);
    d.addAccEndLessDia(10);
    d.addAccEndLessStone(11);
    d.addAccTrainingDia(12);
    d.addAccTrainingMedal(13);
    // The clock moves before curPS is lowered: timePS must differ from its default as well, and
    // only firstOpenTime and ranking are exempt from that check.
    engine::WallClock::advance(50);
    d.addCurPS(-6, false);
    d.addCurfighterPieces(14);
    d.addSecKill(15);
    d.addInvincibility(16);
    d.addCurStone(17);
    d.addCurMedal(18);
    d.setLimitPurchase(1, 2, 3, 4, 5);
    d.setCurDiamondGradeLevell(3);
    d.setFighterStarUp();
    d.setNewHandStep(6);
    for (int i = 0; i < 10; ++i) d.getNebulaAward(i)->taken = true;
    // The file holds a single next index for the chests, so they are opened from the first one
    // without a gap.
    for (int i = 0; i < 5; ++i) d.getGKBaoXiang(i)->state = GKBaoXiang::Opened;
    d.setMusicEnable(false);
    d.setEffectEnable(false);
    d.setControlScheme(ControlScheme::RelativeDrag);
    d.setLanguageChoice(LanguageChoice::English);
    // Fighter 2 gets 12, 102, 4, 5, 6 and 7. The six numbers of one fighter are all different, so
    // a reader that swapped two parts would not give the same document back.
    for (int type = 0; type < 5; ++type) {
        FighterData f{static_cast<EFighter_Type>(type), 10 + type, 100 + type, 2 + type, 3 + type, 4 + type, 5 + type};
        d.setFighter(&f);
    }
    d.setCurFighter(EFighter_Third);
    // One claimed step in every chain (the fighters above make each front step reachable).
    d.addCoin(600);
    d.addAccTrainingNum(10);
    // Claiming one step moves a chain's saved position from -1, nothing claimed, to 0. The current
    // steps are fetched anew for each of the eleven chains, since a claim changes what is current.
    for (int type = 0; type < 11; ++type) d.awardAchievement(d.getCurAchievements()[type]);
    // Score and stars go to whichever stage is current, so the current level walks through all 90.
    // Stage 4 gets score 1004 and 2 stars; the added 1 keeps the stars from being 0, which would
    // look like an untouched stage.
    for (int stage = 0; stage < 90; ++stage) {
        d.setCurLevel(stage);
        d.setCurLevelScore(1000 + stage);
        d.setCurLevelStar(1 + stage % 3);
    }
    // The loop leaves stage 89 current, so the level chosen earlier is put back.
    d.setCurLevel(17);
}

TEST_F(SaveFile, ElementsAreWrittenInTheFileOrder)
{
    data->writeData();
    std::string xml = readFile(savePath());
    // Searching backwards from position 0 can only match at the very start, so nothing may come
    // before the declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    std::vector<std::string> names;
    for (const auto& element : elementsOf(xml)) names.push_back(element.first);
    EXPECT_EQ(names, expectedOrder());
    // The 259 are 54 single names, 10 awards, 15 more names and 90 scores and 90 stars; then come
    // five fighters with six parts and the two later settings, 291 in all. The fixed total catches
    // a slip in the list itself.
    EXPECT_EQ(names.size(), 259u + 5u * 6u + 2u);
}

TEST_F(SaveFile, EveryChangedValueSurvivesWriteAndRead)
{
    data->initData();
    GameConfigData defaults;
    defaults.setSaveFilePath(savePath());
    // This store is never loaded or changed, so its document shows the defaults against which the
    // changed values are held.
    Elements before = elementsOf(defaults.buildSaveDocument());

    changeEverything(*data);
    ASSERT_TRUE(data->writeData());
    Elements written = elementsOf(readFile(savePath()));
    // The loop below uses one index for both lists, so it must not run when their lengths differ.
    ASSERT_EQ(written.size(), before.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        // The first save of each store sets its own open time; no operation changes the ranking.
        if (written[i].first == "firstOpenTime" || written[i].first == "ranking") continue;
        EXPECT_NE(written[i].second, before[i].second) << written[i].first << " was not changed by the test";
    }

    auto loaded = reload();
    // Here the whole document counts, including the two elements skipped above: loading has to
    // keep the open time found in the file instead of taking a new one.
    EXPECT_EQ(elementsOf(loaded->buildSaveDocument()), written);
    EXPECT_EQ(loaded->getCurFighter()->type, EFighter_Third);
    EXPECT_EQ(loaded->getGKBaoXiang(4)->state, GKBaoXiang::Opened);
    // The awarded diamonds have no element of their own in expectedOrder, so the loaded store must
    // arrive at this total from other saved elements.
    EXPECT_EQ(loaded->getAccAwardDiamond(), 110);
    EXPECT_EQ(loaded->getAccEndlessNum(), 6);
    EXPECT_EQ(loaded->getControlScheme(), ControlScheme::RelativeDrag);
    EXPECT_EQ(loaded->getLanguageChoice(), LanguageChoice::English);
}

TEST_F(SaveFile, ClaimedChainsAndOpenedChestsAreSavedAsPositions)
{
    // The level is set directly on the fighter. Reading caps the first fighter's level at 30, as
    // SaveValueTest.cpp shows, so the steps found awarded after the reload cannot depend on the
    // level still being 90.
    data->getCurFighter()->mCurLevel = 90;   // past every target of the level chain
    for (int i = 0; i < 20; ++i) data->awardAchievement(data->getCurAchievements()[EA_FighterLevel]);
    for (int i = 0; i < 5; ++i) data->getGKBaoXiang(i)->state = GKBaoXiang::Opened;
    data->addDiamond(20000000);
    data->writeData();

    Elements written = elementsOf(readFile(savePath()));
    auto value = [&](const std::string& name) {
        for (const auto& element : written)
            if (element.first == name) return element.second;
        // The explicit std::string gives both returns the same type, which a lambda with a deduced
        // return type requires.
        return std::string("missing");
    };
    // Chain positions count from zero and name the last claimed step: twenty claims are saved as
    // 19, and an untouched chain as -1.
    EXPECT_EQ(value("EA_FighterLevel"), "19");
    EXPECT_EQ(value("EA_FighterNum"), "-1");
    // Unlike the chains, this is the next position and not the last one: chests 0 to 4 are open,
    // so 5 is saved.
    EXPECT_EQ(value("gkBaoXiangNextIndex"), "5");
    EXPECT_EQ(value("diamond"), "20000000") << "a save writes what is held";

    auto loaded = reload();
    for (const AchievementStruct& step : loaded->getAchievementGroup(EA_FighterLevel)) EXPECT_TRUE(step.awarded);
    EXPECT_FALSE(loaded->getAchievementGroup(EA_FighterNum)[0].awarded);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(loaded->getGKBaoXiang(i)->state == GKBaoXiang::Opened, i < 5) << i;
    // The cap applies on reading: the file holds 20000000, and the loaded store has 9999999.
    EXPECT_EQ(loaded->getDiamond(), 9999999);
}

TEST_F(SaveFile, TolerantReading)
{
    // Where a row's element is missing or unusable, it expects the default: 0 coins, fighter 0, 80
    // for curPS, step -1 and music on. Scheme and language come last with defaults of their own,
    // so rows that do not touch them can leave them out.
    struct Case {
        const char* name;
        const char* body;
        int coin, curFighter, ps, step;
        bool music;
        ControlScheme scheme = ControlScheme::TouchCraft;
        LanguageChoice language = LanguageChoice::System;
    } cases[] = {
        {"reordered", R"(<NewHandStep value="4"/><curCoin value="55"/><curFighter value="1"/>)", 55, 1, 80, 4, true},
        {"short", R"(<curCoin value="12"/>)", 12, 0, 80, -1, true},
        {"unknown and nested", R"(<future value="9"/><curPS value="33"/><EFighter_9><mCurLevel value="5"/></EFighter_9>)",
         0, 0, 33, -1, true},
        {"not numbers", R"(<curCoin value="lots"/><curPS/><musicEnable value="maybe"/><NewHandStep value="2"/>)",
         0, 0, 80, 2, true},
        {"bad fighter", R"(<curFighter value="7"/><musicEnable value="false"/>)", 0, 0, 80, -1, false},
        {"negative coins", R"(<curCoin value="-5"/>)", 0, 0, 80, -1, true},
        {"repeated", R"(<curCoin value="1"/><curCoin value="2"/>)", 2, 0, 80, -1, true},
        {"over the cap", R"(<curPS value="90"/>)", 0, 0, 90, -1, true},
        {"relative drag", R"(<controlScheme value="1"/>)", 0, 0, 80, -1, true, ControlScheme::RelativeDrag},
        {"unknown scheme", R"(<controlScheme value="2"/>)", 0, 0, 80, -1, true},
        {"negative scheme", R"(<controlScheme value="-1"/>)", 0, 0, 80, -1, true},
        {"Chinese chosen", R"(<language value="1"/>)", 0, 0, 80, -1, true, ControlScheme::TouchCraft,
         LanguageChoice::Chinese},
        {"English chosen", R"(<controlScheme value="1"/><language value="2"/>)", 0, 0, 80, -1, true,
         ControlScheme::RelativeDrag, LanguageChoice::English},
        {"unknown language", R"(<language value="3"/>)", 0, 0, 80, -1, true},
        {"negative language", R"(<language value="-1"/>)", 0, 0, 80, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string xml = std::string("<?xml version=\"1.0\"?><config>") + c.body + "</config>";
        // A new store for each row keeps values read in one case from hiding a failure in the
        // next.
        GameConfigData store;
        ASSERT_EQ(store.loadSaveDocument(xml.data(), xml.size()), GameConfigData::LoadResult::Loaded);
        EXPECT_EQ(store.getCurCoin(), c.coin);
        EXPECT_EQ(store.getCurFighter()->type, c.curFighter);
        EXPECT_EQ(store.getCurPS(), c.ps);
        EXPECT_EQ(store.getNewHandStep(), c.step);
        EXPECT_EQ(store.getMusicEnable(), c.music);
        EXPECT_EQ(store.getControlScheme(), c.scheme);
        EXPECT_EQ(store.getLanguageChoice(), c.language);
        // No row gives the first fighter a level, so it stays at 1. In particular the 5 inside the
        // unknown EFighter_9 must not end up here.
        EXPECT_EQ(store.getFighter(EFighter_First)->mCurLevel, 1);
    }
    // The round trip above sees only the default ranking, so reading another value is checked on
    // its own.
    GameConfigData ranked;
    std::string xml = R"(<config><ranking value="17"/></config>)";
    ranked.loadSaveDocument(xml.data(), xml.size());
    EXPECT_EQ(ranked.getRanking(), 17);
}

TEST_F(SaveFile, UnreadableFileIsKeptAsideAndTheGameStarts)
{
    // These fail in different ways: bytes that are not XML, an empty file, a tag cut short, a
    // declaration without a root, a well-formed document with the wrong root, and a very long run
    // of opening brackets.
    const std::string cases[] = {"garbage \x01\xff", "", "<config", "<?xml version=\"1.0\"?>", "<other/>",
                                 std::string(200000, '<')};
    for (const std::string& bytes : cases) {
        // The folder is emptied for each case because exactly two files are expected afterwards,
        // and a file kept from the case before would be counted too.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        writeFile(savePath(), bytes);
        data = std::make_unique<GameConfigData>();
        data->setSaveFilePath(savePath());
        data->initData();

        std::vector<std::string> files = filesInFolder();
        ASSERT_EQ(files.size(), 2u);
        // The plain name is the beginning of the kept file's name, so it sorts first.
        EXPECT_EQ(files[0], GameConfigData::kSaveFileName);
        EXPECT_EQ(files[1], std::string(GameConfigData::kSaveFileName) + ".bad-" + std::to_string(kNow));
        EXPECT_EQ(readFile(folder + "/" + files[1]), bytes) << "the old bytes are kept";
        EXPECT_EQ(reload()->getCurPS(), 80) << "a new profile was saved";
    }
}

// Call this only in the child process of a death test. It lowers the hard limit too, which an
// unprivileged process cannot raise again, so the test program itself could no longer write larger
// files.
[[noreturn]] void saveWithFileSizeLimit(GameConfigData& store, rlim_t bytes)
{
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = bytes;
    // A write beyond this limit raises SIGXFSZ, whose default action ends the process, so the save
    // stops partway through its output.
    setrlimit(RLIMIT_FSIZE, &limit);
    store.writeData();
    // Reached only if the signal did not come; the normal exit then fails the caller's
    // KilledBySignal check. _exit skips the exit handlers and buffered output inherited from the
    // parent.
    _exit(0);
}

TEST_F(SaveFile, DyingMidSaveLeavesTheOldFileWhole)
{
    data->addCoin(4321);
    ASSERT_TRUE(data->writeData());
    const std::string old = readFile(savePath());
    // The extra coin makes the interrupted document differ from the old one, so a save that
    // replaced the file would show as 4322 coins.
    data->addCoin(1);

    // The child is killed by the file-size limit in the middle of writing the new document.
    EXPECT_EXIT(saveWithFileSizeLimit(*data, 1000), ::testing::KilledBySignal(SIGXFSZ), "");

    EXPECT_EQ(readFile(savePath()), old);
    EXPECT_EQ(reload()->getCurCoin(), 4321);
}

TEST_F(SaveFile, FailedWriteIsReported)
{
    // The folder "missing" does not exist. initData is left out on purpose of the check: it would
    // create the folder, while writeData alone has to return false and log the failure.
    data->setSaveFilePath(folder + "/missing/" + GameConfigData::kSaveFileName);
    EXPECT_FALSE(data->writeData());
    EXPECT_FALSE(log.empty());
}

} // namespace
