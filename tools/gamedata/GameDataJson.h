#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

class GameConfigData;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// One JSON object per stage, in stage order, each on its own line.
std::string stagesJson(GameConfigData& data);
// The whole profile as one JSON object.
std::string profileJson(GameConfigData& data);
