// The save file: one "config" element whose children each carry a "value" attribute.
#include "game/data/GameConfigData.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

std::string GameConfigData::getSaveFilePath() const
{
    if (!_savePath.empty()) return _savePath;
    return engine::FileUtils::getInstance().getWritablePath() + kSaveFileName;
}

namespace {

// The plain int fields in file order, with the profile field each one names.
struct IntField {
    const char* name;
    int GameConfigData::*field;
};

void addValue(XMLDocument& document, XMLElement* parent, const char* name, int value)
{
    XMLElement* element = document.NewElement(name);
    element->SetAttribute("value", value);
    parent->InsertEndChild(element);
}

void addFlag(XMLDocument& document, XMLElement* parent, const char* name, bool value)
{
    XMLElement* element = document.NewElement(name);
    element->SetAttribute("value", value);
    parent->InsertEndChild(element);
}

const char* const kFighterKeys[6] = {"mCurLevel", "mCurEXP", "mCurEMain", "mCurESec", "mCurEWM", "mCurEBB"};

int FighterData::*const kFighterFields[6] = {&FighterData::mCurLevel, &FighterData::mCurEXP,
                                              &FighterData::mCurEMain, &FighterData::mCurESec,
                                              &FighterData::mCurEWM,   &FighterData::mCurEBB};

// Children of an element by name; a repeated name keeps its last value.
std::map<std::string, const XMLElement*> childrenByName(const XMLElement* parent)
{
    std::map<std::string, const XMLElement*> children;
    for (const XMLElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
        children[child->Name()] = child;
    return children;
}

// A value that is missing or not a number leaves the default in place.
void readInt(const std::map<std::string, const XMLElement*>& children, const std::string& name, int& target)
{
    auto found = children.find(name);
    if (found == children.end()) return;
    int value = 0;
    if (found->second->QueryIntAttribute("value", &value) == tinyxml2::XML_SUCCESS) target = value;
}

void readFlag(const std::map<std::string, const XMLElement*>& children, const std::string& name, bool& target)
{
    auto found = children.find(name);
    if (found == children.end()) return;
    bool value = false;
    if (found->second->QueryBoolAttribute("value", &value) == tinyxml2::XML_SUCCESS) target = value;
}

} // namespace

std::string GameConfigData::buildSaveDocument()
{
    if (firstOpenTime == 0) firstOpenTime = getCurrentTime();
    UpdataAchievements();

    XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());   // version "1.0", encoding "UTF-8"
    XMLElement* root = document.NewElement("config");
    document.InsertEndChild(root);
    auto value = [&](const char* name, int number) { addValue(document, root, name, number); };

    value("month", month);
    value("day", day);
    value("firstOpenTime", firstOpenTime);
    value("novmonth", novDaily.month);
    value("novday", novDaily.day);
    value("novIndex", novDaily.index);
    value("cycmonth", cycDaily.month);
    value("cycday", cycDaily.day);
    value("cycIndex", cycDaily.index);
    value("Lotterymonth", lotteryDaily.month);
    value("Lotteryday", lotteryDaily.day);
    value("LotteryIndex", lotteryDaily.index);
    value("NebulaAwardReNew_Year", nebulaRenewal.month);
    value("NebulaAwardReNew_YDay", nebulaRenewal.day);
    value("NebulaAwardReNew_Week", nebulaRenewal.index);
    value("curCoin", curCoin);
    value("accCoin", accCoin);
    value("diamond", diamond);
    value("currentLevel", currentLevel);
    value("unLockMaxLevel", unLockMaxLevel);
    value("curStoneLevel", curStoneLevel);
    value("curMedalLevel", curMedalLevel);
    value("curAchievement", curAchievement);
    value("accTreasure", accTreasure);
    value("accHTreasure", accHTreasure);
    value("accTrainingNum", accTrainingNum);
    value("accTrainingScore", accTrainingScore);
    value("accEndlessNum", accEndlessNum);
    value("accEndlessScore", accEndlessScore);
    value("accEndlessCoin", accEndlessCoin);
    value("accEndLessEXP", accEndLessEXP);
    value("accEndLessDia", accEndLessDia);
    value("accEndLessStone", accEndLessStone);
    value("accTrainingDia", accTrainingDia);
    value("accTrainingMedal", accTrainingMedal);
    value("curPS", curPS);
    value("timePS", timePS);
    value("curfighterPieces", curfighterPieces);
    value("SecKill", SecKill);
    value("Invincibility", Invincibility);
    value("bronzeCardDay", bronzeCardDaily.day);
    value("bronzeCardMonth", bronzeCardDaily.month);
    value("bronzeCardIndex", bronzeCardDaily.index);
    value("curStone", curStone);
    value("curMedal", curMedal);
    char name[32];
    for (int slot = 0; slot < 5; ++slot) {
        std::snprintf(name, sizeof name, "limitedPrud_%d", slot + 1);
        value(name, limitedPrud[slot]);
    }
    value("curDiamondGradeLevell", curDiamondGradeLevell);
    value("ranking", ranking);
    value("fighterStar", fighterStar);
    value("NewHandStep", NewHandStep);
    for (int i = 0; i < kNebulaAwardCount; ++i) {
        std::snprintf(name, sizeof name, "nebulaAward_%d", i);
        addFlag(document, root, name, nebulaAwards[i].taken);
    }
    int nextChest = 0;
    for (int i = 0; i < kGKBaoXiangCount; ++i)
        if (gkBaoXiang[i].state == GKBaoXiang::Opened) nextChest = i + 1;
    value("gkBaoXiangNextIndex", nextChest);
    addFlag(document, root, "musicEnable", musicEnable);
    addFlag(document, root, "effectEnable", effectEnable);
    for (int type = 0; type < kAchievementTypeCount; ++type) {
        int last = -1;
        for (const AchievementStruct& step : achievements[type])
            if (step.awarded) last = step.index;
        value(AchievementTypeStr[type], last);
    }
    value("curFighter", curFighter);
    for (int stage = 0; stage < kLevelCount; ++stage) {
        std::snprintf(name, sizeof name, "maxScore%d", stage);
        value(name, maxScore[stage]);
    }
    for (int stage = 0; stage < kLevelCount; ++stage) {
        std::snprintf(name, sizeof name, "levelStar%d", stage);
        value(name, levelStar[stage]);
    }
    for (int type = 0; type < kFighterTypeCount; ++type) {
        std::snprintf(name, sizeof name, "EFighter_%d", type);
        XMLElement* fighter = document.NewElement(name);
        root->InsertEndChild(fighter);
        for (int k = 0; k < 6; ++k) addValue(document, fighter, kFighterKeys[k], fighters[type].*kFighterFields[k]);
    }

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

bool GameConfigData::writeData()
{
    std::string path = getSaveFilePath();
    // A crash mid-save leaves the previous file whole: the bytes go to a temporary file that
    // replaces the old one only once it is complete on disk.
    if (!engine::FileUtils::writeFileAtomically(path, buildSaveDocument())) {
        NG_LOG_ERROR("the profile could not be saved to %s", path.c_str());
        return false;
    }
    return true;
}

GameConfigData::LoadResult GameConfigData::loadSaveDocument(const char* data, std::size_t length)
{
    XMLDocument document;
    if (!data || document.Parse(data, length) != tinyxml2::XML_SUCCESS) return LoadResult::NotXml;
    const XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), "config") != 0) return LoadResult::NotXml;

    // Read by name: a missing element keeps its default and an unknown one is ignored, so
    // older, newer and hand-edited files load as far as they go.
    auto children = childrenByName(root);
    auto read = [&](const char* key, int& target) { readInt(children, key, target); };

    read("month", month);
    read("day", day);
    read("firstOpenTime", firstOpenTime);
    read("novmonth", novDaily.month);
    read("novday", novDaily.day);
    read("novIndex", novDaily.index);
    read("cycmonth", cycDaily.month);
    read("cycday", cycDaily.day);
    read("cycIndex", cycDaily.index);
    read("Lotterymonth", lotteryDaily.month);
    read("Lotteryday", lotteryDaily.day);
    read("LotteryIndex", lotteryDaily.index);
    read("NebulaAwardReNew_Year", nebulaRenewal.month);
    read("NebulaAwardReNew_YDay", nebulaRenewal.day);
    read("NebulaAwardReNew_Week", nebulaRenewal.index);
    read("curCoin", curCoin);
    read("accCoin", accCoin);
    read("diamond", diamond);
    getCurCoin();
    getAccCoin();
    getDiamond();
    read("currentLevel", currentLevel);
    read("unLockMaxLevel", unLockMaxLevel);
    read("curStoneLevel", curStoneLevel);
    read("curMedalLevel", curMedalLevel);
    read("curAchievement", curAchievement);
    read("accTreasure", accTreasure);
    read("accHTreasure", accHTreasure);
    read("accTrainingNum", accTrainingNum);
    read("accTrainingScore", accTrainingScore);
    read("accEndlessNum", accEndlessNum);
    read("accEndlessScore", accEndlessScore);
    read("accEndlessCoin", accEndlessCoin);
    read("accEndLessEXP", accEndLessEXP);
    read("accEndLessDia", accEndLessDia);
    read("accEndLessStone", accEndLessStone);
    read("accTrainingDia", accTrainingDia);
    read("accTrainingMedal", accTrainingMedal);
    read("curPS", curPS);
    read("timePS", timePS);
    read("curfighterPieces", curfighterPieces);
    read("SecKill", SecKill);
    read("Invincibility", Invincibility);
    read("bronzeCardDay", bronzeCardDaily.day);
    read("bronzeCardMonth", bronzeCardDaily.month);
    read("bronzeCardIndex", bronzeCardDaily.index);
    read("curStone", curStone);
    read("curMedal", curMedal);
    char name[32];
    for (int slot = 0; slot < 5; ++slot) {
        std::snprintf(name, sizeof name, "limitedPrud_%d", slot + 1);
        read(name, limitedPrud[slot]);
    }
    read("curDiamondGradeLevell", curDiamondGradeLevell);
    read("ranking", ranking);
    read("fighterStar", fighterStar);
    read("NewHandStep", NewHandStep);
    for (int i = 0; i < kNebulaAwardCount; ++i) {
        std::snprintf(name, sizeof name, "nebulaAward_%d", i);
        readFlag(children, name, nebulaAwards[i].taken);
    }
    int nextChest = 0;
    read("gkBaoXiangNextIndex", nextChest);
    for (int i = 0; i < std::min(nextChest, kGKBaoXiangCount); ++i) gkBaoXiang[i].state = GKBaoXiang::Opened;
    readFlag(children, "musicEnable", musicEnable);
    readFlag(children, "effectEnable", effectEnable);
    for (int type = 0; type < kAchievementTypeCount; ++type) {
        int last = -1;
        read(AchievementTypeStr[type], last);
        std::vector<AchievementStruct>& group = achievements[type];
        long count = std::clamp(static_cast<long>(last) + 1, 0L, static_cast<long>(group.size()));
        for (long i = 0; i < count; ++i) group[static_cast<std::size_t>(i)].awarded = true;
    }
    int current = curFighter;
    read("curFighter", current);
    curFighter = isFighterType(current) ? current : EFighter_First;
    for (int stage = 0; stage < kLevelCount; ++stage) {
        std::snprintf(name, sizeof name, "maxScore%d", stage);
        read(name, maxScore[stage]);
    }
    for (int stage = 0; stage < kLevelCount; ++stage) {
        std::snprintf(name, sizeof name, "levelStar%d", stage);
        read(name, levelStar[stage]);
    }
    for (int type = 0; type < kFighterTypeCount; ++type) {
        std::snprintf(name, sizeof name, "EFighter_%d", type);
        auto found = children.find(name);
        if (found == children.end()) continue;
        auto values = childrenByName(found->second);
        for (int k = 0; k < 6; ++k) readInt(values, kFighterKeys[k], fighters[type].*kFighterFields[k]);
    }
    return LoadResult::Loaded;
}

bool GameConfigData::keepBadSaveAside(const std::string& path)
{
    std::string aside = path + ".bad-" + std::to_string(getCurrentTime());
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        NG_LOG_ERROR("the save file %s is unreadable and could not be kept aside: %s", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    NG_LOG_WARN("the save file was unreadable; kept as %s and started afresh", aside.c_str());
    return true;
}

void GameConfigData::readData()
{
    std::string path = getSaveFilePath();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file && errno == ENOENT) {
        writeData();
        return;
    }
    std::string bytes;
    bool readOk = false;
    if (file) {
        char buffer[65536];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
        readOk = !std::ferror(file);
        std::fclose(file);
    }
    if (readOk && loadSaveDocument(bytes.data(), bytes.size()) == LoadResult::Loaded) return;
    // The player's progress is never silently destroyed: the defaults replace the file only once
    // it has been kept aside.
    if (keepBadSaveAside(path)) writeData();
}
