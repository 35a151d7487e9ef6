/*
 * Turns the parsed stages into JSON text, one line per stage. For each stage number the level is
 * fetched from the game data and written field by field into a fresh buffer, which is then
 * appended to the result. Parts a stage lacks are written as null instead of being left out, so
 * every stage object has the same keys. Floats pass through a helper that keeps their decimals
 * short.
 */
#include "tools/gamedata/GameDataJson.h"

#include "game/support/ToolFun.h"
#include "game/data/GameConfigData.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The shortest decimal that reads back as the same float, so 1.8f prints as 1.8.
double shortest(float value)
{
    char text[32];
    // Nine significant digits are enough to bring back any finite float, so the last try settles
    // it. 1.8f is about 1.79999995 as a double, but six digits give "1.8", which already reads
    // back as the same float.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    // Read back as a double, the short text gives the double nearest to 1.8, which the writer
    // prints as 1.8. Passing the float straight on would print its longer expansion.
    return std::strtod(text, nullptr);
}

// Writes the key as well as the value, so it must be called inside an open object where a key is
// due. Each pattern is an array without names, and readers depend on the order index, num,
// waveNum.
void writeBallistic(JsonWriter& out, const std::vector<SBallistic>& patterns)
{
    out.Key("ballistic");
    out.StartArray();
    for (const SBallistic& pattern : patterns) {
        out.StartArray();
        out.Int(pattern.index);
        out.Int(pattern.num);
        out.Int(pattern.waveNum);
        out.EndArray();
    }
    out.EndArray();
}

void writeStage(JsonWriter& out, const LevelData& level)
{
    out.StartObject();
    out.Key("level");
    out.Int(level.level);
    out.Key("coin");
    out.Int(level.coin);
    out.Key("exp");
    out.Int(level.exp);
    out.Key("showfile");
    out.String(level.showfile.c_str());
    out.Key("showname");
    // The name is held in GBK, while the JSON is to be UTF-8.
    out.String(ToolFun::GBKToUTF8String(level.showname.c_str()).c_str());
    out.Key("propTime");
    out.Int(level.propTime);
    out.Key("extra");
    if (level.extra) {
        out.StartObject();
        out.Key("coin");
        out.Int(level.extra->coin);
        out.Key("exp");
        out.Int(level.extra->exp);
        out.Key("stone");
        out.Int(level.extra->stone);
        out.Key("medal");
        out.Int(level.extra->medal);
        out.EndObject();
    } else {
        out.Null();
    }
    out.Key("list_SD");
    out.StartArray();
    for (const SoldierData* group : level.groups) {
        const Soldier& s = group->soldier;
        out.StartObject();
        out.Key("soldier_type");
        out.Int(group->soldier_type);
        out.Key("soldier");
        out.StartObject();
        out.Key("index");
        out.Int(s.index);
        out.Key("num");
        out.Int(s.num);
        out.Key("nLife");
        out.Int(s.nLife);
        out.Key("attackPower");
        out.Int(s.attackPower);
        out.Key("score");
        out.Int(s.score);
        out.Key("movingSpeed");
        out.Double(shortest(s.movingSpeed));
        out.Key("launchSpeed");
        out.Double(shortest(s.launchSpeed));
        out.Key("leaveTime");
        out.Int(s.leaveTime);
        out.Key("propChance");
        out.Int(s.propChance);
        writeBallistic(out, s.ballistic);
        out.EndObject();
        out.EndObject();
    }
    out.EndArray();
    out.Key("boss");
    if (const Boss* boss = level.boss) {
        out.StartObject();
        out.Key("index");
        out.Int(boss->index);
        out.Key("nLife");
        out.Int(boss->nLife);
        out.Key("attackPower");
        out.Int(boss->attackPower);
        out.Key("score");
        out.Int(boss->score);
        out.Key("movingSpeed");
        out.Double(shortest(boss->movingSpeed));
        out.Key("launchSpeed");
        out.Double(shortest(boss->launchSpeed));
        writeBallistic(out, boss->ballistic);
        out.EndObject();
    } else {
        out.Null();
    }
    out.EndObject();
}

} // namespace

std::string stagesJson(GameConfigData& data)
{
    std::string lines;
    for (int stage = 0; stage < GameConfigData::kLevelCount; ++stage) {
        // A rapidjson writer produces one complete root value, so each stage gets its own buffer
        // and writer.
        rapidjson::StringBuffer buffer;
        JsonWriter out(buffer);
        // A missing stage still takes up a line, so stage n, counted from 0, is always on line n +
        // 1.
        if (const LevelData* level = data.getLevelDataByLevel(stage))
            writeStage(out, *level);
        else
            out.Null();   // a text that did not parse
        lines.append(buffer.GetString(), buffer.GetSize());
        lines += '\n';
    }
    return lines;
}
