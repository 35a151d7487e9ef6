/*
 * Writes the loaded profile as one JSON object followed by a newline. The save document that the
 * data object builds as text is parsed back and its elements become the first keys; the fighters,
 * achievements and calendar sections then follow, read from the data object itself. All the
 * helpers share one streaming writer and add keys to the object profileJson has open, so they work
 * only between its StartObject and EndObject. The order of the calls is the order of the keys.
 */
#include "tools/gamedata/GameDataJson.h"

#include "game/data/GameConfigData.h"

#include <tinyxml2.h>

#include <cstring>

namespace {

// Every save-file element becomes a key: "value" attributes as numbers or booleans, elements
// with children (the fighters) as nested objects. The keys are then exactly the file's.
void writeElements(JsonWriter& out, const tinyxml2::XMLElement* parent)
{
    for (const tinyxml2::XMLElement* child = parent->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        out.Key(child->Name());
        // An element with children is written as an object only, so a value attribute of its own
        // would not appear.
        if (child->FirstChildElement()) {
            out.StartObject();
            writeElements(out, child);
            out.EndObject();
            continue;
        }
        // The words true and false are matched exactly; anything else is read as an integer. So
        // value="true" gives true and value="12" gives 12, while a missing or non-numeric value
        // gives 0, the default of IntAttribute.
        const char* text = child->Attribute("value");
        if (text && (std::strcmp(text, "true") == 0 || std::strcmp(text, "false") == 0))
            out.Bool(std::strcmp(text, "true") == 0);
        else
            out.Int(child->IntAttribute("value"));
    }
}

void writeFighters(JsonWriter& out, GameConfigData& data)
{
    out.Key("fighters");
    out.StartArray();
    for (FighterData* fighter : data.getAllFighter()) {
        out.StartObject();
        out.Key("type");
        out.Int(fighter->type);
        out.Key("mCurLevel");
        out.Int(fighter->mCurLevel);
        out.Key("mCurEXP");
        out.Int(fighter->mCurEXP);
        out.Key("mCurEMain");
        out.Int(fighter->mCurEMain);
        out.Key("mCurESec");
        out.Int(fighter->mCurESec);
        out.Key("mCurEWM");
        out.Int(fighter->mCurEWM);
        out.Key("mCurEBB");
        out.Int(fighter->mCurEBB);
        out.Key("power");
        // Both powers are asked for by the fighter's type, not by its place in the list.
        out.Int(data.getFighterPower(fighter->type));
        out.Key("maxPower");
        out.Int(data.getMAXFighterPower(fighter->type));
        out.EndObject();
    }
    out.EndArray();
    out.Key("curMAXPower");
    out.Int(data.getCurMAXPower());
}

void writeAchievements(JsonWriter& out, GameConfigData& data)
{
    out.Key("achievements");
    out.StartArray();
    for (const AchievementStruct* step : data.getCurAchievements()) {
        out.StartObject();
        out.Key("type");
        out.Int(step->type);
        out.Key("index");
        out.Int(step->index);
        out.Key("progress");
        out.Int(step->progress);
        out.Key("target");
        out.Int(step->target);
        out.Key("reached");
        out.Bool(step->reached);
        out.Key("awarded");
        out.Bool(step->awarded);
        out.EndObject();
    }
    out.EndArray();
    out.Key("accAwardDiamond");
    out.Int(data.getAccAwardDiamond());
}

void writeCalendar(JsonWriter& out, GameConfigData& data)
{
    out.Key("chests");
    out.StartArray();
    // The entries carry no key of their own: position i in the array is the index i passed to the
    // getter, so the order must stay as it is. The same holds for nebulaTaken below.
    for (int i = 0; i < kGKBaoXiangCount; ++i) out.Int(data.getGKBaoXiang(i)->state);
    out.EndArray();
    out.Key("nebulaTaken");
    out.StartArray();
    for (int i = 0; i < kNebulaAwardCount; ++i) out.Bool(data.getNebulaAward(i)->taken);
    out.EndArray();
}

} // namespace

std::string profileJson(GameConfigData& data)
{
    tinyxml2::XMLDocument document;
    std::string saved = data.buildSaveDocument();
    document.Parse(saved.data(), saved.size());

    rapidjson::StringBuffer buffer;
    JsonWriter out(buffer);
    out.StartObject();
    // The root's own name is not written; its children become top-level keys. Without a root
    // element they are left out, and the object is still complete with the sections below.
    if (const tinyxml2::XMLElement* root = document.RootElement()) writeElements(out, root);
    writeFighters(out, data);
    writeAchievements(out, data);
    writeCalendar(out, data);
    out.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
