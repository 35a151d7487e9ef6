/*
 * Reads the text form of a bitmap font line by line and answers glyph and kerning lookups on the
 * result. Each line is split into a tag and key=value pairs, and the tag decides which part of the
 * font it fills. Glyphs are held back until the whole text is read, because only then is the set
 * of pages known. A bad common line stops the parse, other bad lines cost only a warning, and the
 * checks at the end decide whether the font is usable.
 */
#include "engine/text/BMFontData.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// Packs the pair into one map key, first character in the upper 32 bits, so order matters: "AV"
// (65, 86) gives 279172874326, while "VA" gives a different key.
std::uint64_t pairKey(char32_t first, char32_t second)
{
    return (std::uint64_t(first) << 32) | std::uint64_t(second);
}

// One line of the file: its tag ("char", "page", …) and its key=value pairs; values may be quoted.
struct Line {
    std::string tag;
    std::unordered_map<std::string, std::string> values;

    bool has(const char* key) const { return values.count(key) != 0; }
    const std::string* find(const char* key) const
    {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
    // False when the key is present but not an integer (a corrupt file, not a missing field).
    bool integer(const char* key, int& out) const
    {
        const std::string* text = find(key);
        // An absent key counts as success and leaves the caller's default in place. Callers that
        // need the field must check has() or start from a value they reject, such as -1.
        if (!text) return true;
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(text->c_str(), &end, 10);
        // ERANGE catches overflow of long itself; the INT bounds matter where long is wider than
        // int. A key with an empty value fails here because no digit was consumed.
        if (end == text->c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
        out = int(value);
        return true;
    }
};

// Splits at blanks outside quotes, so face="My Font" stays one value. A carriage return counts as
// a blank, which lets files with CRLF line ends parse the same. A key without "=" gets an empty
// value, and a repeated key keeps its last value.
Line splitLine(const std::string& raw)
{
    Line line;
    std::size_t i = 0, n = raw.size();
    auto skipSpace = [&] {
        while (i < n && (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < n && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') line.tag += raw[i++];
    while (true) {
        skipSpace();
        if (i >= n) break;
        std::string key;
        while (i < n && raw[i] != '=' && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') key += raw[i++];
        std::string value;
        if (i < n && raw[i] == '=') {
            ++i;
            if (i < n && raw[i] == '"') {
                ++i;
                while (i < n && raw[i] != '"') value += raw[i++];
                // Steps over the closing quote; an unterminated value has simply run to the end of
                // the line.
                if (i < n) ++i;
            } else {
                while (i < n && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') value += raw[i++];
            }
        }
        // A stray "=5" has no key and is dropped, but its characters were consumed, so the loop
        // still moves forward.
        if (!key.empty()) line.values[key] = value;
    }
    return line;
}

} // namespace

const BMFontGlyph* BMFontData::glyph(char32_t codePoint) const
{
    auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BMFontData::kerning(char32_t first, char32_t second) const
{
    if (kernings.empty()) return 0;
    auto it = kernings.find(pairKey(first, second));
    return it == kernings.end() ? 0 : it->second;
}

bool BMFontData::parse(const std::string& text, BMFontData& out, std::string& error,
                       std::vector<std::string>* warnings)
{
    // Starts from a blank font, so nothing from an earlier parse survives. When parse returns
    // false, what was read up to then remains in it.
    out = BMFontData{};
    auto warn = [&](const std::string& message) {
        if (warnings) warnings->push_back(message);
    };
    bool haveCommon = false;
    int declaredPages = 0;
    struct PendingGlyph {
        char32_t id;
        BMFontGlyph glyph;
        int lineNumber;
    };
    std::vector<PendingGlyph> pending;

    std::istringstream stream(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(stream, raw)) {
        ++lineNumber;
        Line line = splitLine(raw);
        const std::string where = "line " + std::to_string(lineNumber);
        if (line.tag.empty()) continue;
        if (line.tag == "info") {
            if (auto face = line.find("face")) out.face = *face;
            if (!line.integer("size", out.size)) warn(where + ": bad size");
        } else if (line.tag == "common") {
            // Values go straight into the result. A missing lineHeight passes here, stays 0 and is
            // rejected after the loop.
            if (!line.integer("lineHeight", out.lineHeight) || !line.integer("base", out.base) ||
                !line.integer("scaleW", out.scaleW) || !line.integer("scaleH", out.scaleH) ||
                !line.integer("pages", declaredPages)) {
                error = where + ": malformed common line";
                return false;
            }
            haveCommon = true;
        } else if (line.tag == "page") {
            int id = -1;
            const std::string* file = line.find("file");
            // The integer check alone would accept a missing id. The upper limit of 255 also
            // bounds the resize below to 256 entries.
            if (!line.integer("id", id) || !line.has("id") || id < 0 || id > 255 || !file || file->empty()) {
                warn(where + ": page line without a usable id and file, skipped");
                continue;
            }
            // If id 2 comes first, the list grows to three and ids 0 and 1 keep empty names until
            // their own lines arrive.
            if (std::size_t(id) >= out.pages.size()) out.pages.resize(std::size_t(id) + 1);
            out.pages[std::size_t(id)] = *file;
        } else if (line.tag == "char") {
            int id = -1;
            BMFontGlyph g;
            bool ok = line.has("id") && line.integer("id", id) && line.integer("x", g.x) &&
                      line.integer("y", g.y) && line.integer("width", g.width) &&
                      line.integer("height", g.height) && line.integer("xoffset", g.xOffset) &&
                      line.integer("yoffset", g.yOffset) && line.integer("xadvance", g.xAdvance) &&
                      line.integer("page", g.page);
            // Ids must lie in the Unicode range, up to 0x10FFFF. Offsets and advance may be
            // negative, but position and size may not. The page is checked later.
            if (!ok || id < 0 || id > 0x10FFFF || g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0) {
                warn(where + ": malformed char line, skipped");
                continue;
            }
            // The line number travels with the glyph so that a warning given after the loop can
            // still name it.
            pending.push_back({char32_t(id), g, lineNumber});
        } else if (line.tag == "kerning") {
            int first = -1, second = -1, amount = 0;
            // Missing ids stay at -1 and are refused here, while a missing amount is taken as 0.
            if (!line.integer("first", first) || !line.integer("second", second) ||
                !line.integer("amount", amount) || first < 0 || second < 0) {
                warn(where + ": malformed kerning line, skipped");
                continue;
            }
            out.kernings[pairKey(char32_t(first), char32_t(second))] = amount;
        } else if (line.tag != "chars" && line.tag != "kernings") {
            warn(where + ": unknown line \"" + line.tag + "\", skipped");
        }
    }

    if (!haveCommon) {
        error = "no common line";
        return false;
    }
    if (out.lineHeight <= 0) {
        error = "line height is not positive";
        return false;
    }
    if (out.pages.empty()) {
        error = "no page";
        return false;
    }
    if (declaredPages != int(out.pages.size()))
        warn("common line declares " + std::to_string(declaredPages) + " pages, file lists " +
             std::to_string(out.pages.size()));
    for (const PendingGlyph& p : pending) {
        // Catches both a page id beyond the list and a gap in it that no page line filled.
        if (p.glyph.page < 0 || std::size_t(p.glyph.page) >= out.pages.size() ||
            out.pages[std::size_t(p.glyph.page)].empty()) {
            warn("line " + std::to_string(p.lineNumber) + ": glyph on a missing page, skipped");
            continue;
        }
        // When an id occurs twice, the later line wins.
        out.glyphs[p.id] = p.glyph;
    }
    return true;
}

} // namespace engine
