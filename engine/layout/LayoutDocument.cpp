/*
 * Turns the JSON text of a layout into a LayoutDocument: a tree of node descriptions, named frame
 * ranges and timeline tracks. parse checks nesting, syntax, version and root first and gives up
 * with an error there; after that, damage costs only the field, node, key, track or range it sits
 * in. readNode walks the tree recursively and readTimeline gathers the keys, both using a
 * FieldReader that logs a wrong kind and answers nullopt, so that the caller picks the default.
 * Nothing here creates scene nodes or opens files.
 */
#include "engine/layout/LayoutDocument.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

namespace engine {

namespace {

using Value = rapidjson::Value;

constexpr int kMaxDepth = 64;   // deeper node trees lose their deepest children
// Compared with jsonNesting before the text reaches the parser. Each node level costs two levels
// of JSON, its object and the children array, so a node at depth 64 sits at nesting 130, well
// inside this limit.
constexpr int kMaxJsonNesting = 512;
constexpr float kMaxCellPixels = 65536.0f;   // deeper JSON is refused before parsing (its tear-down recurses)

// A finite number that stays finite as a float (1e300 would become infinity in a position).
bool fitsFloat(double value) { return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX); }

// 0 … 255, rounded; clamped before rounding so huge values saturate instead of wrapping.
std::uint8_t toByte(double value) { return std::uint8_t(std::lround(std::clamp(value, 0.0, 255.0))); }

// The deepest nesting of arrays and objects in `json`, ignoring brackets inside strings.
int jsonNesting(const std::string& json)
{
    // Works on raw text that may not be valid JSON, so it only counts: {"a":[1,{}]} gives 3, while
    // the brackets in the string "[[" are skipped.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        if (inString) {
            // Steps over the escaped character, so that the quote in \" does not end the string
            // and expose its remaining brackets to the count.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Reads fields of one JSON object, logging each field of the wrong kind once with its place.
class FieldReader {
public:
    FieldReader(const Value& object, const std::string& source, const std::string& where)
        : _object(object), _source(source), _where(where) {}

    // nullptr means the field is absent, which the readers below accept silently. A field present
    // as JSON null is found, and so is reported as the wrong kind.
    const Value* find(const char* key) const
    {
        auto it = _object.FindMember(key);
        return it == _object.MemberEnd() ? nullptr : &it->value;
    }
    void wrongKind(const char* key, const char* expected) const
    {
        NG_LOG_WARN("layout %s: %s: field \"%s\" should be %s; default used", _source.c_str(), _where.c_str(),
                    key, expected);
    }

    std::optional<float> number(const char* key) const
    {
        const Value* v = find(key);
        if (!v) return std::nullopt;
        if (v->IsNumber() && fitsFloat(v->GetDouble())) return float(v->GetDouble());
        wrongKind(key, "a number");
        return std::nullopt;
    }
    std::optional<int> integer(const char* key) const
    {
        const Value* v = find(key);
        if (!v) return std::nullopt;
        if (v->IsInt()) return v->GetInt();
        // Accepts numbers written with a fraction or exponent: 2.5 becomes 3 and -2.5 becomes -3,
        // as lround rounds halves away from zero. The 2e9 bound keeps the rounded value within a
        // 32-bit int; 3000000000 is reported instead.
        if (v->IsNumber() && std::isfinite(v->GetDouble()) && std::fabs(v->GetDouble()) < 2e9)
            return int(std::lround(v->GetDouble()));
        wrongKind(key, "an integer");
        return std::nullopt;
    }
    std::optional<bool> boolean(const char* key) const
    {
        const Value* v = find(key);
        if (!v) return std::nullopt;
        if (v->IsBool()) return v->GetBool();
        wrongKind(key, "true or false");
        return std::nullopt;
    }
    std::optional<std::string> string(const char* key) const
    {
        const Value* v = find(key);
        if (!v) return std::nullopt;
        if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
        wrongKind(key, "a string");
        return std::nullopt;
    }
    // [x, y]; with `allowScalar` a single number stands for both.
    std::optional<Vec2> pair(const char* key, bool allowScalar = false) const
    {
        const Value* v = find(key);
        if (!v) return std::nullopt;
        if (allowScalar && v->IsNumber() && fitsFloat(v->GetDouble()))
            return Vec2(float(v->GetDouble()), float(v->GetDouble()));
        if (v->IsArray() && v->Size() == 2 && (*v)[0].IsNumber() && (*v)[1].IsNumber() &&
            fitsFloat((*v)[0].GetDouble()) && fitsFloat((*v)[1].GetDouble()))
            return Vec2(float((*v)[0].GetDouble()), float((*v)[1].GetDouble()));
        wrongKind(key, allowScalar ? "a number or [x, y]" : "[x, y]");
        return std::nullopt;
    }
    std::optional<Size> size(const char* key) const
    {
        auto p = pair(key);
        if (!p) return std::nullopt;
        if (p->x < 0 || p->y < 0) {
            wrongKind(key, "a size of [w, h] not below 0");
            return std::nullopt;
        }
        return Size(p->x, p->y);
    }
    std::optional<std::uint8_t> byte(const char* key) const
    {
        auto n = number(key);
        if (!n) return std::nullopt;
        return toByte(*n);
    }
    std::optional<Color3B> color(const char* key) const
    {
        const Value* v = find(key);
        if (!v) return std::nullopt;
        if (v->IsArray() && v->Size() == 3 && (*v)[0].IsNumber() && (*v)[1].IsNumber() && (*v)[2].IsNumber()) {
            // No fitsFloat check is needed here: toByte clamps the double first, so a component of
            // 1e300 simply becomes 255.
            auto c = [&](unsigned i) { return toByte((*v)[i].GetDouble()); };
            return Color3B{c(0), c(1), c(2)};
        }
        wrongKind(key, "[r, g, b]");
        return std::nullopt;
    }
    // One of `choices` (index), or nullopt with a warning.
    std::optional<int> choice(const char* key, std::initializer_list<const char*> choices) const
    {
        auto s = string(key);
        if (!s) return std::nullopt;
        // The index follows the order of the list, and callers cast it to an enum or compare it
        // with 1, so reordering a list changes its meaning. Matching is exact and case-sensitive.
        int i = 0;
        for (const char* c : choices) {
            if (*s == c) return i;
            ++i;
        }
        NG_LOG_WARN("layout %s: %s: field \"%s\" has unknown value \"%s\"; default used", _source.c_str(),
                    _where.c_str(), key, s->c_str());
        return std::nullopt;
    }

private:
    // The object and source are held by reference, so a reader must not outlive them. The place is
    // copied because callers pass temporaries such as the result of describe.
    const Value& _object;
    const std::string& _source;
    std::string _where;
};

const std::map<std::string, LayoutNodeType>& typeNames()
{
    static const std::map<std::string, LayoutNodeType> names = {
        {"node", LayoutNodeType::Node},
        {"sprite", LayoutNodeType::Sprite},
        {"button", LayoutNodeType::Button},
        {"image", LayoutNodeType::Image},
        {"bmfont-label", LayoutNodeType::BMFontLabel},
        {"charmap-label", LayoutNodeType::CharMapLabel},
        {"loading-bar", LayoutNodeType::LoadingBar},
        {"scroll-view", LayoutNodeType::ScrollView},
        {"panel", LayoutNodeType::Panel},
        {"particle", LayoutNodeType::Particle},
        {"layout", LayoutNodeType::Layout},
    };
    return names;
}

// Gives warnings a place: a named node is shown by its name, while one with no name or an empty
// one becomes "node at root/0/2", the third child of the root's first child.
std::string describe(const std::string& path, const std::optional<std::string>& name)
{
    return name && !name->empty() ? "node \"" + *name + "\"" : "node at " + path;
}

// Fills out from one JSON object and recurses into its children. out must be freshly constructed:
// an absent or wrong type, startChar or direction leaves the member as it was rather than writing
// a default. depth is 0 for the root, and path is used only in warnings.
void readNode(const Value& object, const std::string& source, const std::string& path, int depth,
              LayoutNodeDesc& out)
{
    // The name is read without the reader because the reader needs it for its own messages. A name
    // of the wrong kind is left out here and logged once, by the later f.string call.
    const Value* nameValue = object.HasMember("name") && object["name"].IsString() ? &object["name"] : nullptr;
    std::optional<std::string> name;
    if (nameValue) name = nameValue->GetString();
    FieldReader f(object, source, describe(path, name));

    if (auto type = f.string("type")) {
        auto it = typeNames().find(*type);
        if (it != typeNames().end()) {
            out.type = it->second;
        } else {
            NG_LOG_WARN("layout %s: %s: unknown type \"%s\"; built as a plain node", source.c_str(),
                        describe(path, name).c_str(), type->c_str());
        }
    }
    out.name = f.string("name");
    out.tag = f.integer("tag");
    out.position = f.pair("position");
    out.anchor = f.pair("anchor");
    out.size = f.size("size");
    out.scale = f.pair("scale", true);
    out.rotation = f.number("rotation");
    out.skew = f.pair("skew");
    out.zOrder = f.integer("zOrder");
    out.visible = f.boolean("visible");
    out.opacity = f.byte("opacity");
    out.color = f.color("color");
    out.flipX = f.boolean("flipX");
    out.flipY = f.boolean("flipY");

    out.picture = f.string("picture").value_or("");
    out.frame = f.string("frame").value_or("");
    out.normal = f.string("normal").value_or("");
    out.pressed = f.string("pressed").value_or("");
    out.disabled = f.string("disabled").value_or("");
    out.font = f.string("font").value_or("");
    out.file = f.string("file").value_or("");
    out.background = f.string("background").value_or("");
    out.text = f.string("text").value_or("");
    out.additive = f.choice("blend", {"alpha", "additive"}).value_or(0) == 1;

    out.touchEnabled = f.boolean("touchEnabled");
    out.pressedZoom = f.boolean("pressedZoom").value_or(false);
    out.zoomScale = f.number("zoomScale").value_or(0.1f);
    out.enabled = f.boolean("enabled").value_or(true);
    out.bright = f.boolean("bright").value_or(true);
    // The choices stand in the declaration order of LayoutAlign, so "right" is index 2 and casts
    // to Right. List and enum must change together; the same holds for LayoutScrollDirection
    // below.
    out.align = LayoutAlign(f.choice("align", {"left", "center", "right"}).value_or(0));
    // Whole pixels, later cast to int: a cell larger than any picture is damage, not a size.
    out.cellSize = f.size("cellSize").value_or(Size());
    if (out.cellSize.width > kMaxCellPixels || out.cellSize.height > kMaxCellPixels) {
        f.wrongKind("cellSize", "a cell of at most 65536 pixels a side");
        out.cellSize = Size();
    }
    // The length is counted in code points, not bytes, so a single multi-byte character is
    // accepted. An empty or longer string is reported and startChar keeps its default '0'.
    if (auto start = f.string("startChar")) {
        auto cps = decodeUtf8(*start);
        if (cps.size() == 1) out.startChar = cps[0];
        else f.wrongKind("startChar", "a string of one character");
    }
    out.percent = std::clamp(f.number("percent").value_or(100.0f), 0.0f, 100.0f);
    // The direction field has two vocabularies, so the type must be known by now: a loading bar
    // takes left or right, a scroll view vertical, horizontal or both. On other types the field is
    // not looked at and causes no warning.
    if (out.type == LayoutNodeType::LoadingBar)
        out.growFromRight = f.choice("direction", {"left", "right"}).value_or(0) == 1;
    if (out.type == LayoutNodeType::ScrollView)
        out.direction =
            LayoutScrollDirection(f.choice("direction", {"vertical", "horizontal", "both"}).value_or(0));
    out.innerSize = f.size("innerSize");
    out.scrollBar = f.boolean("scrollBar").value_or(true);
    out.bounce = f.boolean("bounce").value_or(false);
    out.clip = f.boolean("clip");
    out.backgroundColor = f.color("backgroundColor");
    out.backgroundOpacity = f.byte("backgroundOpacity").value_or(255);
    out.autoRemove = f.boolean("autoRemove").value_or(false);

    const Value* children = f.find("children");
    if (!children) return;
    if (!children->IsArray()) {
        f.wrongKind("children", "an array of nodes");
        return;
    }
    // The root is depth 0, so nodes down to depth 64 are kept and a node at depth 64 loses its
    // children. This bounds the recursion here and in the builder that later walks the same tree.
    if (depth >= kMaxDepth) {
        NG_LOG_WARN("layout %s: %s: nested deeper than %d levels; children dropped", source.c_str(),
                    describe(path, name).c_str(), kMaxDepth);
        return;
    }
    out.children.reserve(children->Size());
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        std::string childPath = path + "/" + std::to_string(i);
        if (!(*children)[i].IsObject()) {
            NG_LOG_WARN("layout %s: child %s is not an object; skipped", source.c_str(), childPath.c_str());
            continue;
        }
        out.children.emplace_back();
        readNode((*children)[i], source, childPath, depth + 1, out.children.back());
    }
}

// Converts one key's value to the form its property needs, answering false on the wrong kind. It
// may by then have written part of key, such as the x of [1, "a"], so the caller must discard a
// key that fails.
bool readKeyValue(const Value& value, TimelineProperty property, TimelineKey& key)
{
    auto num = [](const Value& v, float& out) {
        if (!v.IsNumber() || !fitsFloat(v.GetDouble())) return false;
        out = float(v.GetDouble());
        return true;
    };
    switch (property) {
    case TimelineProperty::Position:
    case TimelineProperty::Skew:
        return value.IsArray() && value.Size() == 2 && num(value[0], key.values[0]) && num(value[1], key.values[1]);
    case TimelineProperty::Scale:
        // num writes nothing when it fails, so an array goes on to the pair form with the key
        // untouched. A plain 2 is stored as 2 and 2.
        if (num(value, key.values[0])) {
            key.values[1] = key.values[0];
            return true;
        }
        return value.IsArray() && value.Size() == 2 && num(value[0], key.values[0]) && num(value[1], key.values[1]);
    case TimelineProperty::Rotation:
        return num(value, key.values[0]);
    case TimelineProperty::Opacity:
        if (!num(value, key.values[0])) return false;
        key.values[0] = std::clamp(key.values[0], 0.0f, 255.0f);
        return true;
    case TimelineProperty::Color:
        if (!(value.IsArray() && value.Size() == 3 && num(value[0], key.values[0]) && num(value[1], key.values[1]) &&
              num(value[2], key.values[2])))
            return false;
        for (float& c : key.values) c = std::clamp(c, 0.0f, 255.0f);
        return true;
    case TimelineProperty::Visible:
        if (!value.IsBool()) return false;
        key.flag = value.GetBool();
        return true;
    case TimelineProperty::Picture:
        if (!value.IsString()) return false;
        key.picture = value.GetString();
        return true;
    }
    return false;
}

// Reads the duration and the tracks, dropping bad tracks and keys one at a time. Every track it
// stores has at least one key, with frames not below 0 in strictly ascending order, and the
// duration is never negative. Node names are not checked against the tree.
void readTimeline(const Value& object, const std::string& source, TimelineData& out)
{
    static const std::map<std::string, TimelineProperty> properties = {
        {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
        {"rotation", TimelineProperty::Rotation}, {"skew", TimelineProperty::Skew},
        {"opacity", TimelineProperty::Opacity},   {"color", TimelineProperty::Color},
        {"visible", TimelineProperty::Visible},   {"picture", TimelineProperty::Picture},
    };
    FieldReader f(object, source, "timeline");
    out.duration = std::max(0, f.integer("duration").value_or(0));
    const Value* tracks = f.find("tracks");
    if (!tracks) return;
    if (!tracks->IsArray()) {
        f.wrongKind("tracks", "an array");
        return;
    }
    for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i) {
        const Value& t = (*tracks)[i];
        std::string where = "timeline track " + std::to_string(i);
        // The order matters: IsObject guards HasMember, and HasMember guards operator[], which
        // RapidJSON allows only for a member that exists.
        if (!t.IsObject() || !t.HasMember("node") || !t["node"].IsString() || !t.HasMember("property") ||
            !t["property"].IsString() || !t.HasMember("keys") || !t["keys"].IsArray()) {
            NG_LOG_WARN("layout %s: %s needs \"node\", \"property\" and \"keys\"; skipped", source.c_str(),
                        where.c_str());
            continue;
        }
        auto property = properties.find(t["property"].GetString());
        if (property == properties.end()) {
            NG_LOG_WARN("layout %s: %s: unknown property \"%s\"; skipped", source.c_str(), where.c_str(),
                        t["property"].GetString());
            continue;
        }
        TimelineTrack track;
        track.node = t["node"].GetString();
        track.property = property->second;
        std::map<int, TimelineKey> keys;   // sorted, a repeated frame keeps the last
        const Value& list = t["keys"];
        for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
            const Value& key = list[k];
            TimelineKey parsed;
            // The frame must be written as an integer, unlike fields read through integer(): 5.0
            // is refused here rather than rounded.
            if (!key.IsObject() || !key.HasMember("frame") || !key["frame"].IsInt() || key["frame"].GetInt() < 0 ||
                !key.HasMember("value") || !readKeyValue(key["value"], track.property, parsed)) {
                NG_LOG_WARN("layout %s: %s (\"%s\" %s): key %u is malformed; skipped", source.c_str(), where.c_str(),
                            track.node.c_str(), property->first.c_str(), unsigned(k));
                continue;
            }
            parsed.frame = key["frame"].GetInt();
            keys[parsed.frame] = parsed;
        }
        if (keys.empty()) continue;
        for (auto& entry : keys) track.keys.push_back(std::move(entry.second));
        out.tracks.push_back(std::move(track));
    }
}

} // namespace

// Searches in file order, so the first of two ranges with the same name wins. The pointer leads
// into frameRanges and is good only while that vector stays alive and unchanged; an unknown name
// gives nullptr.
const LayoutFrameRange* LayoutDocument::findFrameRange(const std::string& name) const
{
    for (const LayoutFrameRange& range : frameRanges)
        if (range.name == name) return &range;
    return nullptr;
}

// Runs the checks that can refuse the document before reading any node. out is reset first, so
// nothing from an earlier parse survives; after a false return it may still hold a partial result,
// such as the refused version number. error is written only on failure.
bool LayoutDocument::parse(const std::string& json, const std::string& source, LayoutDocument& out,
                           std::string& error)
{
    out = LayoutDocument{};
    if (jsonNesting(json) > kMaxJsonNesting) {
        error = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
        return false;
    }
    rapidjson::Document doc;
    // Iterative parsing keeps the parser's state on its own heap stack instead of the call stack.
    // The length is passed, so the text need not end with a NUL.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    if (!doc.IsObject()) {
        error = "the document is not a JSON object";
        return false;
    }
    FieldReader f(doc, source, "document");
    // A missing or malformed version counts as 1, and a lower number is accepted too; 2 is
    // refused.
    out.version = f.integer("version").value_or(1);
    if (out.version > 1) {
        error = "format version " + std::to_string(out.version) + " is newer than this reader (1)";
        return false;
    }
    if (!doc.HasMember("root") || !doc["root"].IsObject()) {
        error = "no \"root\" node object";
        return false;
    }
    readNode(doc["root"], source, "root", 0, out.root);
    if (const Value* ranges = f.find("frameRanges")) {
        if (!ranges->IsObject()) {
            f.wrongKind("frameRanges", "an object of [start, end] pairs");
        } else {
            for (auto it = ranges->MemberBegin(); it != ranges->MemberEnd(); ++it) {
                const Value& r = it->value;
                // Accepts [0, 10] and the single frame [5, 5], and refuses [10, 5] and [-1, 3].
                // Neither an end beyond the timeline's duration nor a repeated name is checked.
                if (!r.IsArray() || r.Size() != 2 || !r[0].IsInt() || !r[1].IsInt() || r[0].GetInt() < 0 ||
                    r[1].GetInt() < r[0].GetInt()) {
                    NG_LOG_WARN("layout %s: frame range \"%s\" should be [start, end] with 0 <= start <= end; skipped",
                                source.c_str(), it->name.GetString());
                    continue;
                }
                out.frameRanges.push_back({it->name.GetString(), r[0].GetInt(), r[1].GetInt()});
            }
        }
    }
    if (doc.HasMember("timeline")) {
        if (doc["timeline"].IsObject()) readTimeline(doc["timeline"], source, out.timeline);
        else f.wrongKind("timeline", "an object");
    }
    return true;
}

} // namespace engine
