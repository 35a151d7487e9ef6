// Stage texts and the tables that belong with them.
#include "game/data/GameConfigData.h"

#include "engine/core/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdio>

namespace {

using Json = rapidjson::Value;

// The stage texts are trusted to hold every required key with the right type, but a wrong one
// must not take the game down: a missing or mistyped value reads as 0 (or "").
int intOf(const Json& object, const char* key)
{
    // FindMember may only be called on an object. List entries, "extra" and "boss" arrive here
    // unchecked, so this test is what lets a bare number or null in their place read as 0.
    if (!object.IsObject()) return 0;
    auto member = object.FindMember(key);
    // IsInt holds only for whole numbers in the 32-bit int range: 12 is read, while 12.0 or
    // 3000000000 comes back as 0.
    if (member == object.MemberEnd() || !member->value.IsInt()) return 0;
    return member->value.GetInt();
}

float floatOf(const Json& object, const char* key)
{
    if (!object.IsObject()) return 0.0f;
    auto member = object.FindMember(key);
    // IsNumber also accepts integers, so a speed written as 2 reads as 2.0f.
    if (member == object.MemberEnd() || !member->value.IsNumber()) return 0.0f;
    return static_cast<float>(member->value.GetDouble());
}

std::string stringOf(const Json& object, const char* key)
{
    if (!object.IsObject()) return {};
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return {};
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// The pointer leads into the parsed document and is valid only as long as that lives. A key that
// is present with the value null still gives a non-null pointer.
const Json* memberOf(const Json& object, const char* key)
{
    if (!object.IsObject()) return nullptr;
    auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

std::vector<SBallistic> ballisticOf(const Json& object)
{
    std::vector<SBallistic> patterns;
    const Json* list = memberOf(object, "ballistic");
    if (!list || !list->IsArray()) return patterns;
    // A malformed entry is kept as {0, 0, 0} instead of being skipped, so the patterns keep the
    // count and order of the text.
    for (const Json& entry : list->GetArray())
        patterns.push_back({intOf(entry, "index"), intOf(entry, "num"), intOf(entry, "waveNum")});
    return patterns;
}

} // namespace

// Returns a new record that the caller must own, or null when the text is missing, doesn't parse
// or isn't an object. loadLevels stores the result either way, so a bad text leaves a null slot
// and later stages keep their positions.
LevelData* GameConfigData::readLevelDataStr(const char* text, int stage)
{
    if (!text) return nullptr;
    rapidjson::Document document;
    // Iterative parsing keeps deep nesting off the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text);
    if (document.HasParseError()) {
        NG_LOG_WARN("stage %d: %s at offset %zu", stage, rapidjson::GetParseError_En(document.GetParseError()),
                    document.GetErrorOffset());
        return nullptr;
    }
    if (!document.IsObject()) {
        NG_LOG_WARN("stage %d: the text is not a JSON object", stage);
        return nullptr;
    }

    // Allocated only after the last early return, so a rejected text leaves nothing to free.
    auto* level = new LevelData();
    level->level = stage;
    level->coin = intOf(document, "coin");
    level->exp = intOf(document, "exp");
    level->propTime = intOf(document, "propTime");
    level->showfile = stringOf(document, "showfile");
    level->showname = stringOf(document, "showname");

    // Presence alone decides: an "extra" of the wrong type still creates the record, with its four
    // amounts 0.
    if (const Json* extra = memberOf(document, "extra")) {
        level->extra = new LevelExtra();
        level->extra->coin = intOf(*extra, "coin");
        level->extra->exp = intOf(*extra, "exp");
        level->extra->stone = intOf(*extra, "stone");
        level->extra->medal = intOf(*extra, "medal");
    }

    const Json* groups = memberOf(document, "list_SD");
    if (groups && groups->IsArray()) {
        for (const Json& entry : groups->GetArray()) {
            auto* group = new SoldierData();
            group->soldier_type = intOf(entry, "soldier_type");
            static const Json empty(rapidjson::kObjectType);
            const Json* soldierValue = memberOf(entry, "soldier");
            const Json& soldier = soldierValue ? *soldierValue : empty;
            Soldier& s = group->soldier;
            s.index = intOf(soldier, "index");
            s.num = intOf(soldier, "num");
            s.nLife = intOf(soldier, "nLife");
            s.score = intOf(soldier, "score");
            s.attackPower = intOf(soldier, "attackPower");
            s.movingSpeed = floatOf(soldier, "movingSpeed");
            s.launchSpeed = floatOf(soldier, "launchSpeed");
            s.leaveTime = intOf(soldier, "leaveTime");
            s.propChance = intOf(soldier, "propChance");
            s.ballistic = ballisticOf(soldier);
            level->groups.push_back(group);
        }
    }

    if (const Json* bossValue = memberOf(document, "boss")) {
        auto* boss = new Boss();
        boss->nLife = intOf(*bossValue, "nLife");
        boss->score = intOf(*bossValue, "score");
        boss->attackPower = intOf(*bossValue, "attackPower");
        boss->movingSpeed = floatOf(*bossValue, "movingSpeed");
        boss->launchSpeed = floatOf(*bossValue, "launchSpeed");
        boss->index = intOf(*bossValue, "index");
        boss->ballistic = ballisticOf(*bossValue);
        level->boss = boss;
    }
    return level;
}

LevelData* GameConfigData::getLevelDataByLevel(int stage)
{
    // The list is empty until loadLevels has run. A stage in range can still answer null if its
    // text was rejected, and loadLevels frees the records handed out earlier.
    if (stage < 0 || stage >= static_cast<int>(levels.size())) return nullptr;
    return levels[stage].get();
}

StarScore* GameConfigData::getCurLevelStarScore()
{
    // Already clamped to 0-89, so only the upper end needs a check; a current level of 90 gets the
    // entry of stage 89.
    const int stage = getCurStage();
    if (stage >= static_cast<int>(starScores.size())) return nullptr;
    return &starScores[stage];
}

BossFileAndAni* GameConfigData::getBossFileAndAni(int index)
{
    return index >= 1 && index <= 16 ? &bossFileAndAni[index] : nullptr;
}

void GameConfigData::buildStarScores()
{
    // The constructor and the start sequence both build the tables; without the clear a second
    // pass would leave 180 entries.
    starScores.clear();
    for (int stage = 0; stage < kLevelCount; ++stage) starScores.push_back({stage, 0.6f, 1000});
}

void GameConfigData::buildBossFileAndAni()
{
    struct Ranges {
        FrameRange entrance, idle, attack, death;
    };
    // Ranges may overlap: in the second set idle 50-130 contains attack 80-110. Attack is the same
    // in all six sets, and death always spans 34, as in 110-144.
    const Ranges first{{0, 50}, {50, 80}, {80, 110}, {110, 144}};
    const Ranges second{{0, 50}, {50, 130}, {80, 110}, {130, 164}};
    const Ranges third{{0, 30}, {30, 110}, {80, 110}, {110, 144}};
    const Ranges fourth{{0, 40}, {40, 100}, {80, 110}, {100, 134}};
    const Ranges common{{0, 50}, {50, 110}, {80, 110}, {110, 144}};
    const Ranges last{{0, 65}, {65, 125}, {80, 110}, {125, 159}};
    // Indexed by boss number, with position 0 as padding; bosses 4, 5, 6 and 8 share one set, as
    // do 2 and 11.
    const Ranges* byIndex[17] = {nullptr, &first,  &second, &third,  &fourth, &fourth, &fourth, &common, &fourth,
                                 &common, &common, &second, &common, &common, &common, &common, &last};
    for (int index = 1; index <= 16; ++index) {
        BossFileAndAni& entry = bossFileAndAni[index];
        char file[32];
        std::snprintf(file, sizeof file, "smallboos_%d.csb", index);
        entry.index = index;
        entry.file = file;
        entry.entrance = byIndex[index]->entrance;
        entry.idle = byIndex[index]->idle;
        entry.attack = byIndex[index]->attack;
        entry.death = byIndex[index]->death;
    }
}
