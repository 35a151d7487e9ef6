/*
 * Works out which characters each bitmap font needs, from a manifest that names fonts and the
 * places their texts come from. readFontTexts() first reads the whole manifest, then loads C++
 * tables and translation files as named constants and collects the labels of the layouts. Only
 * then does it resolve each font's entries, because they refer to those constants and labels by
 * name. A small tokenizer pulls string literals out of C++ source, and format strings are expanded
 * to the characters their conversions can print. Constants that no manifest entry matches are
 * reported to the caller and do not count as an error.
 */
#include "tools/assetgen/FontTexts.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fonttexts {

namespace fs = std::filesystem;

// Decodes leniently: a stray or cut-off byte is skipped and never reported, so one damaged
// character does not lose the rest of the text.
std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The high bits of the lead byte give the length; 0xC3 >> 5 is 6, so two bytes follow the
        // first pattern. Zero marks a byte that cannot start a character, such as a continuation
        // byte.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) { ++i; continue; }
        char32_t v = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < n && ok; ++k) {
            const unsigned char cc = s[i + k];
            ok = (cc >> 6) == 2;
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and (3 << 6) |
            // 0x29 is 0xE9.
            v = (v << 6) | (cc & 0x3f);
        }
        if (ok) out.push_back(v);
        // After a broken sequence only one byte is skipped, so a good character that begins inside
        // the supposed sequence is still found.
        i += ok ? n : 1;
    }
    return out;
}

// The reverse of decodeUtf8() for one character: 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes
// C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) out += char(c);
    else if (c < 0x800) { out += char(0xc0 | (c >> 6)); out += char(0x80 | (c & 0x3f)); }
    else if (c < 0x10000) { out += char(0xe0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3f)); out += char(0x80 | (c & 0x3f)); }
    else { out += char(0xf0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3f)); out += char(0x80 | ((c >> 6) & 0x3f)); out += char(0x80 | (c & 0x3f)); }
}

namespace {

// --- C++ tokens ------------------------------------------------------------------------------

struct Token {
    // Numbers, comments, character literals and preprocessor lines give no token at all, and code
    // that looks at neighbouring tokens counts on that.
    enum Kind { Word, String, Punct } kind;
    std::string text; // a word, a literal's body (escapes resolved) or one punctuation character
};

// The cast is needed because std::isalnum is undefined for negative values, which bytes of UTF-8
// text have where char is signed.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Resolves the escape at source[i] (just past the backslash); returns the index past it.
size_t unescape(const std::string& s, size_t i, std::string& out) {
    if (i >= s.size()) return i;
    const char c = s[i];
    // Reads at most `max` digits of the given base and returns the value with the index of the
    // first character not used.
    auto digits = [&](size_t from, size_t max, int base) {
        size_t j = from;
        unsigned long v = 0;
        while (j < s.size() && j - from < max) {
            const char d = s[j];
            int x = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                    : base == 16 && std::isxdigit(static_cast<unsigned char>(d)) ? std::tolower(d) - 'a' + 10 : -1;
            if (x < 0 || x >= base) break;
            v = v * base + x;
            ++j;
        }
        return std::make_pair(v, j);
    };
    switch (c) {
    case 'n': out += '\n'; return i + 1;
    case 'r': out += '\r'; return i + 1;
    case 't': out += '\t'; return i + 1;
    case 'a': out += '\a'; return i + 1;
    case 'b': out += '\b'; return i + 1;
    case 'f': out += '\f'; return i + 1;
    case 'v': out += '\v'; return i + 1;
    case 'x': {
        auto [v, j] = digits(i + 1, 8, 16);
        // A hex or octal escape stands for one byte, not a character, so text spelled as
        // "\xC3\xA9" comes out as valid UTF-8.
        out += char(v & 0xff);
        return j;
    }
    case 'u':
    case 'U': {
        auto [v, j] = digits(i + 1, c == 'u' ? 4 : 8, 16);
        appendUtf8(out, char32_t(v));
        return j;
    }
    default:
        if (c >= '0' && c <= '7') {
            // Starts at i, not i + 1, because the character after the backslash is itself the
            // first octal digit: \101 gives 65, the letter A.
            auto [v, j] = digits(i, 3, 8);
            out += char(v & 0xff);
            return j;
        }
        out += c; // \" \' \\ \?
        return i + 1;
    }
}

// Splits C++ source just finely enough to find names, braces and strings. The order of the tests
// matters: comments must be caught before punctuation, and numbers before words, because
// isWordChar() accepts digits too.
std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> tokens;
    bool lineStart = true;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i], n = i + 1 < s.size() ? s[i + 1] : '\0';
        if (c == '\n') { lineStart = true; ++i; continue; }
        if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
        // The loop stops on the newline without consuming it, so the test at the top sets
        // lineStart again. A backslash skips two characters, which carries the directive over a
        // continued line.
        if (c == '#' && lineStart) { // a preprocessor line, with its continuations
            while (i < s.size() && s[i] != '\n') i += s[i] == '\\' && i + 1 < s.size() ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (c == '/' && n == '/') { while (i < s.size() && s[i] != '\n') ++i; continue; }
        if (c == '/' && n == '*') {
            // A comment that is never closed swallows the rest of the source.
            const size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
            continue;
        }
        // Numbers are consumed whole because the separator in 1'000 would otherwise open a
        // character literal and hide the code after it.
        if (std::isdigit(static_cast<unsigned char>(c))) { // a number, digit separators included
            while (i < s.size() && (isWordChar(s[i]) || s[i] == '\'' || s[i] == '.')) ++i;
            continue;
        }
        if (isWordChar(c)) {
            size_t j = i;
            while (j < s.size() && isWordChar(s[j])) ++j;
            const std::string word = s.substr(i, j - i);
            // A raw string. Its closing mark repeats the delimiter written between the quote and
            // the parenthesis, so R"x(a"b)x" ends at )x" and yields a"b. The body is copied as it
            // stands, since escapes mean nothing in it.
            if (j < s.size() && s[j] == '"' && (word == "R" || word == "u8R" || word == "LR" || word == "uR" || word == "UR")) {
                const size_t open = s.find('(', j);
                if (open == std::string::npos) return tokens;
                const std::string close = ")" + s.substr(j + 1, open - j - 1) + "\"";
                const size_t end = s.find(close, open);
                tokens.push_back({Token::String, s.substr(open + 1, (end == std::string::npos ? s.size() : end) - open - 1)});
                i = end == std::string::npos ? s.size() : end + close.size();
                continue;
            }
            // Drops an encoding prefix and stays on the quote, so the next round reads an ordinary
            // literal.
            if (j < s.size() && s[j] == '"' && (word == "u8" || word == "L" || word == "u" || word == "U")) { i = j; continue; }
            tokens.push_back({Token::Word, word});
            i = j;
            continue;
        }
        // Character literals are scanned like strings so that '"' does not open one, but they
        // leave no token. An unclosed literal stops at the end of its line.
        if (c == '"' || c == '\'') {
            std::string body;
            size_t j = i + 1;
            while (j < s.size() && s[j] != c && s[j] != '\n') {
                // Taking the escape as a unit keeps an escaped quote from ending the literal.
                if (s[j] == '\\') j = unescape(s, j + 1, body);
                else body += s[j++];
            }
            if (c == '"') tokens.push_back({Token::String, body});
            i = j + 1;
            continue;
        }
        tokens.push_back({Token::Punct, std::string(1, c)});
        ++i;
    }
    return tokens;
}

// Joins adjacent literals, as the compiler does.
std::vector<Token> joined(std::vector<Token> tokens) {
    std::vector<Token> out;
    for (Token& t : tokens) {
        // Line breaks and comments have left no tokens, so pieces of one literal spread over
        // several lines are neighbours here. Joining them also mends a conversion or a name split
        // between two pieces.
        if (t.kind == Token::String && !out.empty() && out.back().kind == Token::String) out.back().text += t.text;
        else out.push_back(std::move(t));
    }
    return out;
}

// `ok` tells whether the file could be opened; if not, the result is empty. Binary mode leaves
// line endings untouched, so readers have to cope with a carriage return themselves.
std::string readAll(const std::string& path, bool& ok) {
    std::ifstream f(path, std::ios::binary);
    ok = bool(f);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

} // namespace

std::vector<std::string> stringLiterals(const std::string& source) {
    std::vector<std::string> out;
    for (const Token& t : joined(tokenize(source)))
        if (t.kind == Token::String) out.push_back(t.text);
    return out;
}

// Finds definitions of the form name = ...; or name[N] = ...; and collects the strings of each.
// For const char* kNames[2] = {"A", "B"}; the entry is kNames with A and B. Only an equals sign
// outside all braces counts, so nothing within a function body or a namespace block is taken.
std::vector<TableEntry> tableEntries(const std::string& source) {
    const std::vector<Token> t = joined(tokenize(source));
    std::vector<TableEntry> out;
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Token::Punct && t[i].text == "{") ++depth;
        if (t[i].kind == Token::Punct && t[i].text == "}") --depth;
        if (depth != 0 || t[i].kind != Token::Punct || t[i].text != "=") continue;
        // The name: the word before "=", or before its "[N]".
        size_t k = i;
        // Steps back over the brackets until t[k - 1] is the word before them. The size inside may
        // be a number, which has no token, or any expression.
        if (k > 0 && t[k - 1].text == "]") {
            while (k > 0 && t[k - 1].text != "[") --k;
            if (k > 0) --k;
        }
        if (k == 0 || t[k - 1].kind != Token::Word) continue;
        TableEntry entry{t[k - 1].text, {}};
        int d = 0;
        size_t j = i + 1;
        // The definition ends at the first semicolon outside its own braces. These are counted in
        // d, leaving the outer depth as it was when the scan resumes at j.
        for (; j < t.size() && !(d == 0 && t[j].text == ";"); ++j) {
            if (t[j].kind == Token::Punct && t[j].text == "{") ++d;
            else if (t[j].kind == Token::Punct && t[j].text == "}") --d;
            else if (t[j].kind == Token::String) entry.texts.push_back(t[j].text);
        }
        i = j;
        // Constants without strings, such as plain numbers, are dropped, so they never show up as
        // unclaimed.
        if (!entry.texts.empty()) out.push_back(std::move(entry));
    }
    return out;
}

std::set<char32_t> shownCharacters(const std::string& text) {
    std::set<char32_t> out;
    for (char32_t c : decodeUtf8(text))
        if (c != U'\n' && c != U'\r' && c != 0xfeff) out.insert(c);
    return out;
}

// Gives the characters a printf-style format can put on screen: its own text plus those its
// conversions can produce. "HP %d%%" yields H, P, the space, the ten digits, the minus and the
// percent sign. %s and %c add nothing, because what they print comes from other texts.
std::set<char32_t> printedCharacters(const std::string& format) {
    // Text is gathered byte by byte and decoded only at the end, so characters of several bytes
    // stay whole.
    std::string shown;
    std::set<char32_t> out;
    auto add = [&](const char* chars) { for (const char* p = chars; *p; ++p) out.insert(char32_t(*p)); };
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') { shown += format[i]; continue; }
        if (i + 1 < format.size() && format[i + 1] == '%') { shown += '%'; ++i; continue; }
        // j runs ahead over flags, width, precision and length while i stays on the sign. In "50%
        // off" it reaches an o, which is not handled as a conversion, so the sign is kept and
        // scanning goes on from the character after it.
        size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0", format[j])) ++j;                 // flags
        while (j < format.size() && (std::isdigit(static_cast<unsigned char>(format[j])) || format[j] == '.')) ++j;
        while (j < format.size() && std::strchr("hlLqjzt", format[j])) ++j;               // length
        // At the end of the format this is zero. The tests below check for that first, because
        // strchr() would find the terminating zero of its list and report a match.
        const char conv = j < format.size() ? format[j] : '\0';
        if (conv && std::strchr("diu", conv)) add("0123456789-");
        else if (conv && std::strchr("fFeEgG", conv)) add("0123456789-.eE+");
        else if (conv == 'x') add("0123456789abcdef");
        else if (conv == 'X') add("0123456789ABCDEF");
        else if (conv == 's' || conv == 'c') {}
        else { shown += '%'; continue; } // not a conversion: the sign as it stands
        i = j;
    }
    for (char32_t c : shownCharacters(shown)) out.insert(c);
    return out;
}

// Reads lines of the form key = text, skipping blank lines, lines starting with # and lines
// without an equals sign. Each line becomes an entry of its own, so several may share a name.
std::vector<TableEntry> translationEntries(const std::string& table) {
    std::vector<TableEntry> out;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        // Removes the carriage return of a Windows line ending, which getline() leaves in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(first, eq - first);
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
        std::string raw = line.substr(eq + 1), text;
        // Only the one space after the equals sign belongs to the syntax; further spaces are part
        // of the text.
        if (!raw.empty() && raw[0] == ' ') raw.erase(0, 1);
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                // \n becomes a line break and any other escaped character stands for itself, so
                // two backslashes give one. A single backslash at the very end of the line is
                // kept.
                text += raw[i + 1] == 'n' ? '\n' : raw[i + 1];
                ++i;
            } else {
                text += raw[i];
            }
        }
        // The key is cut at its first dot, so kNames.3 counts as kNames. That puts a translation
        // under the same name as the C++ constant, and one manifest pattern covers both.
        out.push_back({key.substr(0, key.find('.')), {text}});
    }
    return out;
}

// The pattern has to cover the whole name, so without a star this is plain equality. A star stands
// for any run of characters, including none.
bool matches(const std::string& pattern, const std::string& name) {
    // Iterative wildcard match: `*` backtracks to the last star.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    // `star` is the last star seen and `mark` the place in the name up to which it has been
    // stretched. For a*b against axbb, the star grows over x, then over the first b as well,
    // because the pattern ran out with one b left; the second try succeeds.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') { star = p++; mark = n; }
        else if (p < pattern.size() && pattern[p] == name[n]) { ++p; ++n; }
        else if (star != std::string::npos) { p = star + 1; n = ++mark; }
        else return false;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The result points into `fonts`, so it is good only until a font is added. A missing name gives
// null.
const FontSet* FontTexts::find(const std::string& name) const {
    for (const FontSet& f : fonts)
        if (f.name == name) return &f;
    return nullptr;
}

namespace {

// Splits a manifest line into words; "double quotes" keep spaces, `#` outside them starts a comment.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) { ++i; continue; }
        if (line[i] == '#') break;
        std::string w;
        // An unclosed quote takes the rest of the line, and an empty pair gives an empty word.
        // Quotes are special only where a word starts, and so is #.
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            w = line.substr(i + 1, (end == std::string::npos ? line.size() : end) - i - 1);
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

// Files under `root` whose path relative to it matches `glob` segment by segment.
std::vector<std::string> globFiles(const fs::path& root, const std::string& glob) {
    std::vector<std::string> parts;
    std::istringstream in(glob);
    for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
    fs::path base = root;
    size_t fixed = 0;
    while (fixed + 1 < parts.size() && parts[fixed].find('*') == std::string::npos) base /= parts[fixed++];
    std::vector<std::string> out;
    // A missing directory gives an empty list, which the caller turns into its own error.
    if (!fs::is_directory(base)) return out;
    for (const auto& e : fs::recursive_directory_iterator(base)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), base);
        std::vector<std::string> segs;
        for (const auto& s : rel) segs.push_back(s.string());
        // Both sides must have the same number of segments, so a star never reaches across a
        // directory boundary.
        if (segs.size() != parts.size() - fixed) continue;
        bool ok = true;
        for (size_t k = 0; k < segs.size() && ok; ++k) ok = matches(parts[fixed + k], segs[k]);
        if (ok) out.push_back(fs::relative(e.path(), root).generic_string());
    }
    // Directory iteration has no defined order; sorting makes the result the same everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

// Adds the text of each string member named `key`, at any depth. Objects and arrays are searched
// further; other values end the search.
void collectKey(const rapidjson::Value& v, const std::string& key, std::set<char32_t>& out) {
    if (v.IsObject()) {
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            if (m->value.IsString() && key == m->name.GetString())
                for (char32_t c : shownCharacters(m->value.GetString())) out.insert(c);
            collectKey(m->value, key, out);
        }
    } else if (v.IsArray()) {
        for (const auto& e : v.GetArray()) collectKey(e, key, out);
    }
}

void collectLabels(const rapidjson::Value& node, std::map<std::string, std::set<char32_t>>& byFont) {
    if (!node.IsObject()) return;
    const auto type = node.FindMember("type"), font = node.FindMember("font"), text = node.FindMember("text");
    if (type != node.MemberEnd() && type->value.IsString() && std::string(type->value.GetString()) == "bmfont-label" &&
        font != node.MemberEnd() && font->value.IsString()) {
        // This creates the font's entry even when the label has no text, so a font used only by
        // empty labels is still checked against the manifest.
        std::set<char32_t>& set = byFont[font->value.GetString()];
        if (text != node.MemberEnd() && text->value.IsString())
            for (char32_t c : shownCharacters(text->value.GetString())) set.insert(c);
    }
    const auto children = node.FindMember("children");
    if (children != node.MemberEnd() && children->value.IsArray())
        for (const auto& c : children->value.GetArray()) collectLabels(c, byFont);
}

} // namespace

bool readFontTexts(const std::string& manifestPath, const std::string& sourceRoot, const std::string& assetRoot,
                   FontTexts& out, std::string& error) {
    // Results of an earlier call are cleared first. On failure `out` may be partly filled, and
    // only `error` is meaningful.
    out = FontTexts{};
    bool ok = false;
    const std::string manifest = readAll(manifestPath, ok);
    if (!ok) { error = "cannot read " + manifestPath; return false; }
    out.filesRead.push_back(manifestPath);

    // An entry waits here until everything it may refer to is loaded, so a manifest can name its
    // tables after the fonts that use them. The font is held as an index because `fonts` grows
    // during the parse and a pointer could go stale.
    struct Pending { size_t font; int line; std::vector<std::string> words; };
    std::vector<Pending> entries;
    std::vector<std::string> tableGlobs, translationFiles;
    std::vector<std::pair<int, std::string>> unshown;
    std::istringstream lines(manifest);
    int lineNo = 0;
    // Always returns false, so a caller can set the message and leave in one statement.
    auto fail = [&](int line, const std::string& what) {
        error = manifestPath + ":" + std::to_string(line) + ": " + what;
        return false;
    };
    for (std::string line; std::getline(lines, line);) {
        ++lineNo;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        // Tables, translations and unshown lines apply to the whole manifest and may stand inside
        // a font's block or outside it.
        if (w[0] == "tables") tableGlobs.insert(tableGlobs.end(), w.begin() + 1, w.end());
        else if (w[0] == "translations") translationFiles.insert(translationFiles.end(), w.begin() + 1, w.end());
        else if (w[0] == "unshown") for (size_t k = 1; k < w.size(); ++k) unshown.emplace_back(lineNo, w[k]);
        else if (w[0] == "font") {
            if (w.size() != 2) return fail(lineNo, "`font` takes one name");
            if (out.find(w[1])) return fail(lineNo, "font " + w[1] + " has a block already");
            out.fonts.push_back({w[1], {}});
        } else if (w[0] == "layouts" || w[0] == "text" || w[0] == "json" || w[0] == "code" || w[0] == "source" ||
                   w[0] == "ascii") {
            if (out.fonts.empty()) return fail(lineNo, "`" + w[0] + "` outside a font's block");
            if (w[0] == "json" && w.size() != 3) return fail(lineNo, "`json` takes a constant and a key");
            if ((w[0] == "layouts" || w[0] == "ascii") && w.size() != 1) return fail(lineNo, "`" + w[0] + "` takes nothing");
            // An entry belongs to the font named last. Its line number is kept for errors found
            // later.
            entries.push_back({out.fonts.size() - 1, lineNo, w});
        } else {
            return fail(lineNo, "unknown word `" + w[0] + "`");
        }
    }

    // The tables: every constant with its strings.
    struct Constant { std::string name, file; std::vector<std::string> texts; };
    std::vector<Constant> constants;
    for (const std::string& glob : tableGlobs) {
        const std::vector<std::string> files = globFiles(sourceRoot, glob);
        // A pattern that matches no file is an error, so a renamed table cannot silently take its
        // characters out of the fonts.
        if (files.empty()) { error = manifestPath + ": no text table matches " + glob; return false; }
        for (const std::string& rel : files) {
            const std::string path = (fs::path(sourceRoot) / rel).string();
            const std::string source = readAll(path, ok);
            out.filesRead.push_back(path);
            for (TableEntry& e : tableEntries(source)) constants.push_back({e.name, rel, std::move(e.texts)});
        }
    }
    // Translations are listed by exact path and join the same list of constants. Text entries then
    // collect the characters of every language at once.
    for (const std::string& rel : translationFiles) {
        const std::string path = (fs::path(sourceRoot) / rel).string();
        const std::string table = readAll(path, ok);
        if (!ok) { error = manifestPath + ": cannot read the translation " + rel; return false; }
        out.filesRead.push_back(path);
        for (TableEntry& e : translationEntries(table)) constants.push_back({e.name, rel, std::move(e.texts)});
    }
    std::vector<bool> claimed(constants.size(), false);
    // Marks all constants the pattern matches, which is why the loop does not stop at the first. A
    // pattern with no match fails, with the line it came from.
    auto claim = [&](const std::string& pattern, int line) {
        bool any = false;
        for (size_t k = 0; k < constants.size(); ++k)
            if (matches(pattern, constants[k].name)) claimed[k] = any = true;
        return any || fail(line, "no text table defines " + pattern);
    };
    // Unshown constants are claimed without adding characters, which only keeps them out of the
    // unclaimed list.
    for (const auto& [line, pattern] : unshown)
        if (!claim(pattern, line)) return false;

    // The layouts' labels, by font file.
    std::map<std::string, std::set<char32_t>> labels;
    std::vector<std::string> layouts;
    if (fs::is_directory(assetRoot))
        for (const auto& e : fs::recursive_directory_iterator(assetRoot))
            if (e.is_regular_file() && e.path().extension() == ".csb") layouts.push_back(e.path().string());
    // With the paths sorted, the same faulty layout is reported first on each run.
    std::sort(layouts.begin(), layouts.end());
    for (const std::string& path : layouts) {
        rapidjson::Document doc;
        // The temporary string may go away after this statement, because this form of Parse copies
        // the strings it keeps.
        doc.Parse(readAll(path, ok).c_str());
        if (doc.HasParseError() || !doc.IsObject()) { error = path + ": not a layout document"; return false; }
        const auto root = doc.FindMember("root");
        if (root != doc.MemberEnd()) collectLabels(root->value, labels);
    }
    for (const auto& [file, chars] : labels) {
        const std::string prefix = "font/", suffix = ".fnt";
        // The size test requires at least one character between font/ and .fnt, so the substr()
        // below cannot run below zero.
        const bool named = file.size() > prefix.size() + suffix.size() && file.rfind(prefix, 0) == 0 &&
                           file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (!named || !out.find(file.substr(prefix.size(), file.size() - prefix.size() - suffix.size()))) {
            error = "a layout label uses " + file + ", which " + manifestPath + " has no font block for";
            return false;
        }
    }

    for (const Pending& p : entries) {
        FontSet& font = out.fonts[p.font];
        auto addAll = [&](const std::set<char32_t>& chars) { font.chars.insert(chars.begin(), chars.end()); };
        const std::string& kind = p.words[0];
        if (kind == "ascii") {
            // The printable range, 0x20 to 0x7e: 95 characters, without the delete code.
            for (char32_t c = 0x20; c < 0x7f; ++c) font.chars.insert(c);
        } else if (kind == "layouts") {
            const auto it = labels.find("font/" + font.name + ".fnt");
            // A font that no label uses is accepted here and simply gains nothing from the
            // layouts.
            if (it != labels.end()) addAll(it->second);
        } else if (kind == "code") {
            for (size_t k = 1; k < p.words.size(); ++k) addAll(printedCharacters(p.words[k]));
        } else if (kind == "source") {
            for (size_t k = 1; k < p.words.size(); ++k) {
                const std::string path = (fs::path(sourceRoot) / p.words[k]).string();
                const std::string source = readAll(path, ok);
                if (!ok) return fail(p.line, "cannot read " + p.words[k]);
                out.filesRead.push_back(path);
                // Literals are taken as shown, not as formats: a %d in the source adds the sign
                // and the letter d but no digits. Texts from tables and `code` lines are expanded
                // instead.
                for (const std::string& literal : stringLiterals(source)) addAll(shownCharacters(literal));
            }
        } else if (kind == "text") {
            for (size_t k = 1; k < p.words.size(); ++k) {
                // claim() only marks the constants and reports a pattern without a match; the loop
                // after it goes over them again to collect their texts.
                if (!claim(p.words[k], p.line)) return false;
                for (const Constant& c : constants)
                    if (matches(p.words[k], c.name))
                        for (const std::string& text : c.texts) addAll(printedCharacters(text));
            }
        } else if (kind == "json") {
            if (!claim(p.words[1], p.line)) return false;
            for (const Constant& c : constants) {
                if (!matches(p.words[1], c.name)) continue;
                // Each string of the constant is a JSON document in its own right, and only the
                // values under the given key are shown in this font.
                for (const std::string& text : c.texts) {
                    rapidjson::Document doc;
                    doc.Parse(text.c_str());
                    if (doc.HasParseError()) return fail(p.line, c.name + " in " + c.file + " is not a JSON document");
                    collectKey(doc, p.words[2], font.chars);
                }
            }
        }
    }
    for (size_t k = 0; k < constants.size(); ++k)
        if (!claimed[k]) out.unclaimed.push_back(constants[k].name + " (" + constants[k].file + ")");
    // A file can be read for more than one entry. unique() removes only neighbouring duplicates,
    // so the list has to be sorted first.
    std::sort(out.filesRead.begin(), out.filesRead.end());
    out.filesRead.erase(std::unique(out.filesRead.begin(), out.filesRead.end()), out.filesRead.end());
    return true;
}

} // namespace fonttexts
