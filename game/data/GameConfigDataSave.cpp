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

template <typename Visit>
void GameConfigData::visitSavedNumbers(Visit&& visit)
{
    visit("month", month);
    visit("day", day);
    visit("firstOpenTime", firstOpenTime);
    visit("novmonth", novDaily.month);
    visit("novday", novDaily.day);
    visit("novIndex", novDaily.index);
    visit("cycmonth", cycDaily.month);
    visit("cycday", cycDaily.day);
    visit("cycIndex", cycDaily.index);
    visit("Lotterymonth", lotteryDaily.month);
    visit("Lotteryday", lotteryDaily.day);
    visit("LotteryIndex", lotteryDaily.index);
    visit("NebulaAwardReNew_Year", nebulaRenewal.month);
    visit("NebulaAwardReNew_YDay", nebulaRenewal.day);
    visit("NebulaAwardReNew_Week", nebulaRenewal.index);
    visit("curCoin", curCoin);
    visit("accCoin", accCoin);
    visit("diamond", diamond);
    visit("currentLevel", currentLevel);
    visit("unLockMaxLevel", unLockMaxLevel);
    visit("curStoneLevel", curStoneLevel);
    visit("curMedalLevel", curMedalLevel);
    visit("curAchievement", curAchievement);
    visit("accTreasure", accTreasure);
    visit("accHTreasure", accHTreasure);
    visit("accTrainingNum", accTrainingNum);
    visit("accTrainingScore", accTrainingScore);
    visit("accEndlessNum", accEndlessNum);
    visit("accEndlessScore", accEndlessScore);
    visit("accEndlessCoin", accEndlessCoin);
    visit("accEndLessEXP", accEndLessEXP);
    visit("accEndLessDia", accEndLessDia);
    visit("accEndLessStone", accEndLessStone);
    visit("accTrainingDia", accTrainingDia);
    visit("accTrainingMedal", accTrainingMedal);
    visit("curPS", curPS);
    visit("timePS", timePS);
    visit("curfighterPieces", curfighterPieces);
    visit("SecKill", SecKill);
    visit("Invincibility", Invincibility);
    visit("bronzeCardDay", bronzeCardDaily.day);
    visit("bronzeCardMonth", bronzeCardDaily.month);
    visit("bronzeCardIndex", bronzeCardDaily.index);
    visit("curStone", curStone);
    visit("curMedal", curMedal);
    char name[32];
    for (int slot = 0; slot < 5; ++slot) {
        std::snprintf(name, sizeof name, "limitedPrud_%d", slot + 1);
        visit(name, limitedPrud[slot]);
    }
    visit("curDiamondGradeLevell", curDiamondGradeLevell);
    visit("ranking", ranking);
    visit("fighterStar", fighterStar);
    visit("NewHandStep", NewHandStep);
}

std::string GameConfigData::buildSaveDocument()
{
    if (firstOpenTime == 0) firstOpenTime = getCurrentTime();
    UpdataAchievements();

    XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());   // version "1.0", encoding "UTF-8"
    XMLElement* root = document.NewElement("config");
    document.InsertEndChild(root);
    auto value = [&](const char* name, int number) { addValue(document, root, name, number); };

    visitSavedNumbers(value);
    char name[32];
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

    visitSavedNumbers(read);
    getCurCoin();   // capped reads
    getAccCoin();
    getDiamond();
    char name[32];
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
