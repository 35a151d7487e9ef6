/*
 * Reads a particle plist into a ParticleConfig in two passes. The XML's key and value pairs are
 * first flattened into a dictionary of strings and booleans, then each setting is looked up by
 * name with its own fallback. An unreadable value therefore acts like a missing one instead of
 * failing the file. Only after the fields are filled is the result checked for particles and a
 * life span, and the emission rate worked out.
 */
#include "engine/particle/ParticleConfig.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace engine {

namespace {

// One plist value. Plist booleans are empty elements named true or false, so they have no text and
// are kept apart.
struct PlistValue {
    std::string text;
    bool isBool = false;
    bool boolean = false;
};

// Reads booleans as 1 or 0, so a flag may be written either way. Text that does not start with a
// number, or gives infinity or NaN, yields the fallback; text after the number is ignored, so
// "12px" reads as 12.
float number(const std::unordered_map<std::string, PlistValue>& dict, const char* key, float fallback)
{
    auto it = dict.find(key);
    if (it == dict.end()) return fallback;
    if (it->second.isBool) return it->second.boolean ? 1.0f : 0.0f;
    char* end = nullptr;
    float value = std::strtof(it->second.text.c_str(), &end);
    if (end == it->second.text.c_str() || !std::isfinite(value)) return fallback;
    return value;
}

// Whole-number keys (types, blend factors): a value that is no whole number in int range keeps the
// fallback instead of being cast out of range.
int integer(const std::unordered_map<std::string, PlistValue>& dict, const char* key, int fallback)
{
    const float value = number(dict, key, float(fallback));
    // The bound lies just below the largest int, which keeps the cast defined. "771" passes, while
    // "770.5" keeps the fallback.
    if (!(std::fabs(value) < 2e9f) || value != std::trunc(value)) return fallback;
    return int(value);
}

std::string text(const std::unordered_map<std::string, PlistValue>& dict, const char* key)
{
    auto it = dict.find(key);
    return it == dict.end() ? std::string() : it->second.text;
}

// Looks up four keys, such as startColorRed; each channel falls back on its own, so a file may
// give only some of them.
Color4F color(const std::unordered_map<std::string, PlistValue>& dict, const std::string& prefix,
              const Color4F& fallback)
{
    return {number(dict, (prefix + "Red").c_str(), fallback.r), number(dict, (prefix + "Green").c_str(), fallback.g),
            number(dict, (prefix + "Blue").c_str(), fallback.b), number(dict, (prefix + "Alpha").c_str(), fallback.a)};
}

} // namespace

// The output is reset first, so nothing survives from an earlier parse. On failure it may be
// partly filled and should not be used; the error text is set only then.
bool ParticleConfig::parse(const std::string& xml, ParticleConfig& out, std::string& error)
{
    out = ParticleConfig{};
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + doc.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    // A bare dict as the document's root is accepted as well.
    const tinyxml2::XMLElement* dictElement = root ? root->FirstChildElement("dict") : doc.FirstChildElement("dict");
    if (!dictElement) {
        error = "no plist dictionary";
        return false;
    }

    std::unordered_map<std::string, PlistValue> dict;
    for (const tinyxml2::XMLElement* key = dictElement->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        // A plist pairs a key with the element that follows it. Given key a, key b, integer 1, a
        // is skipped and b gets 1. Nested arrays and dictionaries have no text of their own, so
        // they end up as empty values. A repeated key keeps its last value.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value || !key->GetText()) continue;
        PlistValue v;
        std::string kind = value->Name();
        if (kind == "true" || kind == "false") {
            v.isBool = true;
            v.boolean = kind == "true";
        } else if (kind == "key") {
            continue;   // a key without a value
        } else if (value->GetText()) {
            v.text = value->GetText();
        }
        dict[key->GetText()] = v;
    }

    out.mode = integer(dict, "emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    float maxParticles = number(dict, "maxParticles", 0);
    // Fractions are cut off, so 250.9 becomes 250. Counts of 100000 or more become 0 and are
    // rejected by the check further down, as are values below 1.
    out.maxParticles = maxParticles > 0 && maxParticles < 100000 ? int(maxParticles) : 0;
    out.duration = number(dict, "duration", -1);
    out.life = number(dict, "particleLifespan", 0);
    out.lifeVar = number(dict, "particleLifespanVariance", 0);
    out.angle = number(dict, "angle", 0);
    out.angleVar = number(dict, "angleVariance", 0);
    out.startSize = number(dict, "startParticleSize", 0);
    out.startSizeVar = number(dict, "startParticleSizeVariance", 0);
    // The fallback is -1, not 0: without this key particles keep their start size instead of
    // shrinking away.
    out.endSize = number(dict, "finishParticleSize", -1);
    out.endSizeVar = number(dict, "finishParticleSizeVariance", 0);
    out.startColor = color(dict, "startColor", {1, 1, 1, 1});
    out.startColorVar = color(dict, "startColorVariance", {0, 0, 0, 0});
    out.endColor = color(dict, "finishColor", {1, 1, 1, 0});
    out.endColorVar = color(dict, "finishColorVariance", {0, 0, 0, 0});
    out.startSpin = number(dict, "rotationStart", 0);
    out.startSpinVar = number(dict, "rotationStartVariance", 0);
    out.endSpin = number(dict, "rotationEnd", 0);
    out.endSpinVar = number(dict, "rotationEndVariance", 0);
    out.sourcePosition = {number(dict, "sourcePositionx", 0), number(dict, "sourcePositiony", 0)};
    out.sourcePositionVar = {number(dict, "sourcePositionVariancex", 0), number(dict, "sourcePositionVariancey", 0)};

    out.gravity = {number(dict, "gravityx", 0), number(dict, "gravityy", 0)};
    out.speed = number(dict, "speed", 0);
    out.speedVar = number(dict, "speedVariance", 0);
    out.radialAccel = number(dict, "radialAcceleration", 0);
    out.radialAccelVar = number(dict, "radialAccelVariance", 0);
    out.tangentialAccel = number(dict, "tangentialAcceleration", 0);
    out.tangentialAccelVar = number(dict, "tangentialAccelVariance", 0);
    out.rotationIsDir = number(dict, "rotationIsDir", 0) != 0;

    // Particles travel from the start radius to the end radius, so the file's maximum is the start
    // and its minimum the end. Both modes' settings are read whatever the emitter type.
    out.startRadius = number(dict, "maxRadius", 0);
    out.startRadiusVar = number(dict, "maxRadiusVariance", 0);
    out.endRadius = number(dict, "minRadius", 0);
    out.endRadiusVar = number(dict, "minRadiusVariance", 0);
    out.rotatePerSecond = number(dict, "rotatePerSecond", 0);
    out.rotatePerSecondVar = number(dict, "rotatePerSecondVariance", 0);

    out.blendSource = integer(dict, "blendFuncSource", 770);
    out.blendDestination = integer(dict, "blendFuncDestination", 771);
    int positionType = integer(dict, "positionType", 0);
    out.positionType = positionType == 1   ? ParticlePositionType::Relative
                       : positionType == 2 ? ParticlePositionType::Grouped
                                           : ParticlePositionType::Free;
    out.textureFileName = text(dict, "textureFileName");
    out.textureImageData = text(dict, "textureImageData");

    if (out.maxParticles <= 0) {
        error = "maxParticles is missing or not positive";
        return false;
    }
    // A life of zero is accepted when there is variance, since some particles then still get a
    // positive life.
    if (out.life <= 0 && out.lifeVar <= 0) {
        error = "particleLifespan is not positive";
        return false;
    }
    float rate = number(dict, "emissionRate", 0);
    // Without a positive rate in the file, emission is set to keep the system about full: 250
    // particles living 2.5 seconds give 100 per second. The floor avoids dividing by a life of
    // zero or less. A successful parse thus leaves a positive rate.
    out.emissionRate = rate > 0 ? rate : float(out.maxParticles) / std::max(out.life, 0.0001f);
    return true;
}

} // namespace engine
