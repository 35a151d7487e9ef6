#pragma once

#include "game/data/AchievementStruct.h"
#include "game/data/CalendarRecords.h"
#include "game/data/FighterData.h"
#include "game/data/LevelData.h"
#include "game/data/Saturating.h"
#include "game/data/StoneData.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Everything the game remembers and every fixed table it needs. The game uses the one shared
// instance; tests and tools may build their own. Setters only change memory: whoever changes
// something that must survive calls writeData() right after.
// How the finger steers the craft in battle. The numbers are the save file's.
enum class ControlScheme {
    TouchCraft = 0,   // a touch that starts on the craft grabs it; the craft's centre follows the finger
    RelativeDrag = 1, // a touch anywhere in the field grabs; the craft moves as far as the finger does
};
constexpr int kControlSchemeCount = 2;

// The language the player chose in the settings. The numbers are the save file's; until the
// player chooses, the game follows the system's language.
enum class LanguageChoice {
    System = 0,
    Chinese = 1,
    English = 2,
};
constexpr int kLanguageChoiceCount = 3;

class GameConfigData {
public:
    static GameConfigData* sharedGameConfigData();
    static const char* const kSaveFileName;
    static constexpr int kLevelCount = 90;
    static constexpr int kCurrencyCap = 9999999;
    static constexpr int kPSCap = 80;
    static constexpr int kPSInterval = 360;   // seconds per regained stamina point
    static constexpr int kLevelStarMax = 3;
    // A save file larger than this is not a profile (a real one is under 10 KB).
    static constexpr std::size_t kSaveFileSizeLimit = std::size_t{4} << 20;

    GameConfigData();
    GameConfigData(const GameConfigData&) = delete;
    GameConfigData& operator=(const GameConfigData&) = delete;

    // Start sequence, in this order: stage texts, tables, save file, stamina regained while closed.
    void initData();
    // Its last step: the points due since the last gain, up to the cap, the clock stamped now.
    // Answers true when it changed the stamina.
    bool regainPSWhileClosed();
    // The same sequence leaving the disk as it is, for tools that show what the game would load:
    // the save file is read but never created, kept aside or cleaned up, and nothing is saved.
    void initDataReadOnly();
    // Its first step: parses the 90 stage texts into the levels list.
    void loadLevels();
    // Forgets everything, also what the save file does not carry (table marks, a held-back save):
    // the store is again what a first start on a new device makes of it, with later saves going
    // to `savePath`. The disk is left as it is until the next writeData(). For tests and tools
    // that run one profile after another in one process.
    void resetToNewProfile(const std::string& savePath);

    // Save file (in the writable folder unless a path is set).
    bool writeData();
    void readData();
    // True when this run must not save: the save file exists but could not be read or kept aside,
    // its folder cannot be made, or the store is read only. writeData() then answers false.
    bool isSavingHeldBack() const { return _savingHeldBack; }
    // True when the last writeData() of this store answered false.
    bool lastSaveFailed() const { return _lastSaveFailed; }
    std::string getSaveFilePath() const;
    void setSaveFilePath(const std::string& path) { _savePath = path; }
    // The save document as written by writeData(), and the reader of such a document.
    std::string buildSaveDocument();
    enum class LoadResult { Loaded, NotXml };
    LoadResult loadSaveDocument(const char* data, std::size_t length);

    // Clock.
    static int getCurrentTime();
    static SystemDateTime getSystemDateTime();
    static int getSystemDay();
    static int getSystemMonth();

    // Stages.
    LevelData* readLevelDataStr(const char* text, int stage);
    LevelData* getLevelDataByLevel(int stage);
    StarScore* getCurLevelStarScore();
    BossFileAndAni* getBossFileAndAni(int index);
    void setCurLevel(int level);
    int getCurLevel() const { return currentLevel; }
    // The stage the current level stands for, for every reader that needs one: the current level
    // itself, except 90 (stored after "next stage" on the last stage), which stands for stage 89.
    int getCurStage() const { return stageSlot(currentLevel); }
    void setMaxUnLockLevel();
    int getMaxUnLockLevel() const { return unLockMaxLevel; }
    void setCurLevelScore(int score);
    int getCurLevelScore();
    void setCurLevelStar(int star);
    int getCurLevelStar();
    int getLevelStar(int stage) const;
    int getLevelScore(int stage) const;

    // Currencies and counters; every add stops at the ends of the int range.
    void addCoin(int n);
    int getCurCoin();
    int getAccCoin();
    void addDiamond(int n) { diamond = saturatingAdd(diamond, n); }
    int getDiamond();
    void addCurStone(int n) { curStone = saturatingAdd(curStone, n); }
    int getCurStone() const { return curStone; }
    void addCurMedal(int n) { curMedal = saturatingAdd(curMedal, n); }
    int getCurMedal() const { return curMedal; }
    void addCurfighterPieces(int n) { curfighterPieces = saturatingAdd(curfighterPieces, n); }
    int GetCurfighterPieces() const { return curfighterPieces; }
    int getAchievement() const { return curAchievement; }
    void addSecKill(int n) { SecKill = saturatingAdd(SecKill, n); }
    int getSecKill() const { return SecKill; }
    void addInvincibility(int n) { Invincibility = saturatingAdd(Invincibility, n); }
    int getInvincibility() const { return Invincibility; }
    void addHTreasure(int n);
    int getHTreasure() const { return accHTreasure; }
    int getAccTreasure() const { return accTreasure; }
    int getRanking() const { return ranking; }

    // Battle statistics (adds stop at the ends of the int range).
    void addAccTrainingNum(int n) { accTrainingNum = saturatingAdd(accTrainingNum, n); }
    int getAccTrainingNum() const { return accTrainingNum; }
    void addAccTrainingScore(int n) { accTrainingScore = saturatingAdd(accTrainingScore, n); }
    int getAccTrainingScore() const { return accTrainingScore; }
    void addAccEndlessNum(int n) { accEndlessNum = saturatingAdd(accEndlessNum, n); }
    int getAccEndlessNum() const { return accEndlessNum; }
    void addAccEndlessScore(int n) { accEndlessScore = saturatingAdd(accEndlessScore, n); }
    int getAccEndlessScore() const { return accEndlessScore; }
    void addAccEndLessCoin(int n) { accEndlessCoin = saturatingAdd(accEndlessCoin, n); }
    int getAccEndLessCoin() const { return accEndlessCoin; }
    void addAccEndLessEXP(int n) { accEndLessEXP = saturatingAdd(accEndLessEXP, n); }
    int getAccEndLessEXP() const { return accEndLessEXP; }
    void addAccEndLessDia(int n) { accEndLessDia = saturatingAdd(accEndLessDia, n); }
    int getAccEndLessDia() const { return accEndLessDia; }
    void addAccEndLessStone(int n) { accEndLessStone = saturatingAdd(accEndLessStone, n); }
    int getAccEndLessStone() const { return accEndLessStone; }
    void addAccTrainingDia(int n) { accTrainingDia = saturatingAdd(accTrainingDia, n); }
    int getAccTrainingDia() const { return accTrainingDia; }
    void addAccTrainingMedal(int n) { accTrainingMedal = saturatingAdd(accTrainingMedal, n); }
    int getAccTrainingMedal() const { return accTrainingMedal; }

    // Settings.
    bool getMusicEnable() const { return musicEnable; }
    void setMusicEnable(bool on) { musicEnable = on; }
    bool getEffectEnable() const { return effectEnable; }
    void setEffectEnable(bool on) { effectEnable = on; }
    ControlScheme getControlScheme() const { return controlScheme; }
    void setControlScheme(ControlScheme scheme) { controlScheme = scheme; }
    LanguageChoice getLanguageChoice() const { return languageChoice; }
    void setLanguageChoice(LanguageChoice choice) { languageChoice = choice; }

    // Stamina.
    int getCurPS() const { return curPS; }
    int getPSTime() const { return timePS; }
    // Stamps timePS with now and adds n. Without overCap a gain stops at 80, but a value already
    // above 80 (from a reward) is never cut, neither by a gain nor by spending.
    void addCurPS(int n, bool overCap);

    // Tutorial and first start.
    int getNewHandStep() const { return NewHandStep; }
    void setNewHandStep(int step) { NewHandStep = step; }
    int getFirstOpenTime() const { return firstOpenTime; }

    // Diamond shop counts of the shop day.
    int getLimitPurchase(int slot) const;
    void setLimitPurchase(int slot, int count);
    void setLimitPurchase(int count0, int count1, int count2, int count3, int count4);
    int getMonth() const { return month; }
    void setMonth(int value) { month = value; }
    int getDay() const { return day; }
    void setDay(int value) { day = value; }

    // Fighters.
    // Screens hold fighter types as plain numbers (page positions, table rows, literals), so every
    // operation taking a type also takes an int; a number outside 0-4 is refused before it could
    // become an invalid enum value.
    std::vector<FighterData*> getAllFighter();
    FighterData* getFighter(int type);
    FighterData* getFighter(EFighter_Type type) { return getFighter(static_cast<int>(type)); }
    void setFighter(FighterData* record);
    FighterData* getCurFighter() { return &fighters[curFighter]; }
    void setCurFighter(int type);
    void setCurFighter(EFighter_Type type) { setCurFighter(static_cast<int>(type)); }
    void setFighterUnlock(int type);
    void setFighterUnlock(EFighter_Type type) { setFighterUnlock(static_cast<int>(type)); }
    void curFighterLevelUp();   // does nothing for a locked fighter
    void addCurFighterEXP(int n);
    int getFighterStar() const;
    void setFighterStarUp();
    int getPiecesSX(int grade) const;
    int getFighterPower(int type);
    int getFighterPower(EFighter_Type type) { return getFighterPower(static_cast<int>(type)); }
    int getCurFighterPower();
    int getMAXFighterPower(int type);
    int getMAXFighterPower(EFighter_Type type) { return getMAXFighterPower(static_cast<int>(type)); }
    int getCurMAXPower();
    // Unlocks the fighters whose milestones are met (fighter 2 at the 30th cyclic sign-in,
    // fighter 4 once the last stage is cleared) and saves when one was unlocked. Answers the
    // fighters unlocked by this call.
    std::vector<EFighter_Type> checkFighterUnlocks();

    // Gems and medals.
    StoneData* getCurStoneData();
    MedalData* getCurMedalData();
    StoneData* getStoneData(int level);
    MedalData* getMedalData(int level);
    void setStoneLevel(int level);
    int getStoneLevel() const { return curStoneLevel; }
    void setMedalLevel(int level);
    int getMedalLevel() const { return curMedalLevel; }

    // Achievements.
    void UpdataAchievements();
    std::vector<AchievementStruct*> getCurAchievements();
    void awardAchievement(AchievementStruct* step);   // a reached step, once
    int getAccAwardDiamond() const;
    const std::vector<AchievementStruct>& getAchievementGroup(int type) const;

    // Calendar and timed systems.
    Daily* getNovDaily() { return &novDaily; }
    void setNovDaily(Daily* record);
    Daily* getCycDaily() { return &cycDaily; }
    void setCycDaily(Daily* record);
    Daily* getBronzeCardDaily() { return &bronzeCardDaily; }
    void setBronzeCardDaily(Daily* record);
    Daily* getCurLottery();   // refilled to 3 free hunts on the first look of a new day
    void setCurLottery(Daily* record);
    Daily* getNebulaRenewal() { return &nebulaRenewal; }
    NebulaAward* getNebulaAward(int index);
    void setNebulaAward(NebulaAward* award);
    void ReNewNebulaAward();
    GKBaoXiang* getGKBaoXiang(int index);
    void setGKBaoXiang(GKBaoXiang* chest);
    DiamondLottery* getCurDiamondLotterys();
    int getCurDiamondGradeLevell() const { return curDiamondGradeLevell; }
    void setCurDiamondGradeLevell(int grade);

private:
    GameConfigData& operator=(GameConfigData&&) = default;   // for resetToNewProfile

    // The fixed tables in the start sequence's order, with only their built progress marks.
    void buildTables();
    void buildBossFileAndAni();
    void buildStarScores();
    void buildAchievements();
    void buildNebulaAwards();
    void buildGKBaoXiang();
    void buildStoneAndMedalTables();
    void buildDiamondLotterys();
    void startSequence(bool readOnly);
    // What the first save of a new profile stamps into memory: the first-open time and the
    // achievements' progress.
    void stampForSave();
    void readDataReadOnly();
    void boundLoadedValues();
    int achievementMeasure(int type);
    int fighterPower(const FighterData& fighter);
    int stageSlot(int stage) const;
    bool keepBadSaveAside(const std::string& path);
    // Calls visit(key, int&) for each plain number of the save file, in file order; writing and
    // reading both walk this one list.
    template <typename Visit>
    void visitSavedNumbers(Visit&& visit);

    std::string _savePath;
    bool _savingHeldBack = false;
    bool _lastSaveFailed = false;

    // Profile, in the order of its save-file keys where it has one.
    std::vector<std::unique_ptr<LevelData>> levels;
    Daily novDaily;
    Daily cycDaily;
    Daily bronzeCardDaily;
    int currentLevel = 0;
    int unLockMaxLevel = 0;
    int curStoneLevel = -1;
    int curMedalLevel = -1;
    int accCoin = 0;
    int curCoin = 0;
    int curAchievement = 0;
    int diamond = 0;
    int accTreasure = 0;
    int accHTreasure = 0;
    int accTrainingNum = 0;
    int accTrainingScore = 0;
    int accEndlessNum = 0;
    int accEndlessScore = 0;
    int accEndlessCoin = 0;
    int accEndLessEXP = 0;
    int accEndLessDia = 0;
    int accEndLessStone = 0;
    int accTrainingDia = 0;
    int accTrainingMedal = 0;
    bool musicEnable = true;
    bool effectEnable = true;
    ControlScheme controlScheme = ControlScheme::TouchCraft;
    LanguageChoice languageChoice = LanguageChoice::System;
    int curStone = 0;
    int curMedal = 0;
    int ranking = 1000000;
    Daily lotteryDaily;
    int month = 0;
    int day = 0;
    int firstOpenTime = 0;
    FighterData fighters[kFighterTypeCount];
    int curFighter = 0;
    int maxScore[kLevelCount] = {};
    int levelStar[kLevelCount] = {};
    std::vector<StarScore> starScores;
    std::vector<AchievementStruct> achievements[kAchievementTypeCount];
    int curPS = kPSCap;
    int timePS = 0;
    int curfighterPieces = 0;
    int limitedPrud[5] = {};
    int curDiamondGradeLevell = 0;
    NebulaAward nebulaAwards[kNebulaAwardCount];
    GKBaoXiang gkBaoXiang[kGKBaoXiangCount];
    StoneData stoneTable[kStoneLevelCount];
    MedalData medalTable[kStoneLevelCount];
    StoneData lockedTrack;
    DiamondLottery diamondLotterys[kDiamondLotteryCount];
    int SecKill = 0;
    int Invincibility = 0;
    int fighterStar = 0;
    int piecesCost[kFighterStarMax] = {50, 50, 50, 50, 50};
    BossFileAndAni bossFileAndAni[17];   // positions 1-16
    Daily nebulaRenewal;
    int NewHandStep = -1;
};
