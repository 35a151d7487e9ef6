// The save document: one "config" element whose children each carry a "value" attribute.
#include "game/data/GameConfigData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

void addValue(XMLDocument& document, XMLElement* parent, const char* name, int value)
{
    // The document allocates and owns the element, so nothing has to be freed here. It also copies
    // the name, which lets callers reuse one buffer for many names.
    XMLElement* element = document.NewElement(name);
    element->SetAttribute("value", value);
    parent->InsertEndChild(element);
}

void addFlag(XMLDocument& document, XMLElement* parent, const char* name, bool value)
{
    XMLElement* element = document.NewElement(name);
    // A bool is written as "true" or "false", not as a number, and readFlag is its counterpart on
    // loading.
    element->SetAttribute("value", value);
    parent->InsertEndChild(element);
}

// These keys pair by position with the fields that follow. Changing the order of one list alone
// would store values under the wrong names.
const char* const kFighterKeys[6] = {"mCurLevel", "mCurEXP", "mCurEMain", "mCurESec", "mCurEWM", "mCurEBB"};

int FighterData::*const kFighterFields[6] = {&FighterData::mCurLevel, &FighterData::mCurEXP,
                                              &FighterData::mCurEMain, &FighterData::mCurESec,
                                              &FighterData::mCurEWM,   &FighterData::mCurEBB};

// Children of an element by name; a repeated name keeps its last value.
std::map<std::string, const XMLElement*> childrenByName(const XMLElement* parent)
{
    // The map holds pointers into the parsed document, so the document must outlive it.
    std::map<std::string, const XMLElement*> children;
    for (const XMLElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
        children[child->Name()] = child;
    return children;
}

// A whole decimal number within int, all of the text: "12abc", "3.7" and "5000000000" are not
// numbers of the profile (a partial or wrapping parse would change them silently).
bool parseWholeNumber(const char* text, int& value)
{
    // A null text means that the element has no "value" attribute.
    if (!text) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long number = std::strtoll(text, &end, 10);
    // Three failures are caught: no digits, a number too big for long long, and one that fits long
    // long but not int, such as 5000000000.
    if (end == text || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Spaces around the number are accepted, so " 42 " reads as 42, but other trailing text
    // rejects the whole value.
    if (*end != '\0') return false;
    value = static_cast<int>(number);
    return true;
}

// A value that is missing or not a number leaves the default in place.
void readInt(const std::map<std::string, const XMLElement*>& children, const std::string& name, int& target)
{
    auto found = children.find(name);
    if (found == children.end()) return;
    int value = 0;
    // The number goes through a local first, so a failed parse cannot disturb the default.
    if (parseWholeNumber(found->second->Attribute("value"), value)) target = value;
}

void readFlag(const std::map<std::string, const XMLElement*>& children, const std::string& name, bool& target)
{
    auto found = children.find(name);
    if (found == children.end()) return;
    bool value = false;
    if (found->second->QueryBoolAttribute("value", &value) == tinyxml2::XML_SUCCESS) target = value;
}

} // namespace

// The single list of plain numbers, run with a writer when saving and a reader when loading, so a
// number added here is covered both ways. The names are the keys in the file: renaming one makes
// existing files lose that value, because unknown names are ignored.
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
    // This record uses its fields differently from the other dated ones: month holds the year, day
    // the day of the year and index the weekday, with -1 for a Saturday evening renewal.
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
        // Numbered from 1 in the file, so slot 0 is "limitedPrud_1". The buffer is overwritten on
        // each pass, so a visitor must use the name before it returns.
        std::snprintf(name, sizeof name, "limitedPrud_%d", slot + 1);
        visit(name, limitedPrud[slot]);
    }
    visit("curDiamondGradeLevell", curDiamondGradeLevell);
    visit("ranking", ranking);
    visit("fighterStar", fighterStar);
    visit("NewHandStep", NewHandStep);
}

void GameConfigData::stampForSave()
{
    if (firstOpenTime == 0) firstOpenTime = getCurrentTime();
    UpdataAchievements();
}

std::string GameConfigData::buildSaveDocument()
{
    stampForSave();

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
    // Settings added later go after the fighters, so an older file simply ends before them.
    value("controlScheme", static_cast<int>(controlScheme));
    value("language", static_cast<int>(languageChoice));

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

GameConfigData::LoadResult GameConfigData::loadSaveDocument(const char* data, std::size_t length)
{
    XMLDocument document;
    if (!data || length > kSaveFileSizeLimit || document.Parse(data, length) != tinyxml2::XML_SUCCESS)
        return LoadResult::NotXml;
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
    int scheme = static_cast<int>(controlScheme);
    read("controlScheme", scheme);
    if (scheme >= 0 && scheme < kControlSchemeCount) controlScheme = static_cast<ControlScheme>(scheme);
    int language = static_cast<int>(languageChoice);
    read("language", language);
    if (language >= 0 && language < kLanguageChoiceCount) languageChoice = static_cast<LanguageChoice>(language);
    boundLoadedValues();
    return LoadResult::Loaded;
}

// A file may hold numbers no play can reach. Those that index a table, count a bounded track or
// feed a sum are brought into the range the game itself keeps them in, so every later lookup and
// sum works on values the game could have made. Counters and scores stay as read, and so does the
// wishing grade: outside 0-4 it offers no wish, which is what a lookup already answers.
void GameConfigData::boundLoadedValues()
{
    currentLevel = std::clamp(currentLevel, 0, kLevelCount);
    unLockMaxLevel = std::clamp(unLockMaxLevel, 0, kLevelCount);
    curStoneLevel = std::clamp(curStoneLevel, -1, kStoneLevelMax);
    curMedalLevel = std::clamp(curMedalLevel, -1, kStoneLevelMax);
    fighterStar = std::clamp(fighterStar, 0, kFighterStarMax);
    // Stamina above the cap (from rewards) is kept; the ceiling only keeps it a showable number.
    curPS = std::clamp(curPS, 0, kCurrencyCap);
    novDaily.index = std::clamp(novDaily.index, 0, kNoviceSignInDays);
    cycDaily.index = std::max(cycDaily.index, 0);
    lotteryDaily.index = std::clamp(lotteryDaily.index, 0, kFreeTreasureHunts);
    nebulaRenewal.index = std::clamp(nebulaRenewal.index, -1, 6);   // -1: renewed on a Saturday evening
    for (int& stars : levelStar) stars = std::clamp(stars, 0, kLevelStarMax);
    for (FighterData& fighter : fighters) {
        // Level 0 marks a locked fighter; the first one is every player's from the start.
        const int lowest = fighter.type == EFighter_First ? 1 : 0;
        fighter.mCurLevel = std::clamp(fighter.mCurLevel, lowest, Fighter_LEVEL_MAX[fighter.type]);
        fighter.mCurEXP = std::max(fighter.mCurEXP, 0);
        for (int FighterData::*group : {&FighterData::mCurEMain, &FighterData::mCurESec, &FighterData::mCurEWM,
                                        &FighterData::mCurEBB})
            fighter.*group = std::clamp(fighter.*group, 0, kWeaponLevelMax);
    }
}
