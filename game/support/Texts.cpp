/*
 * Picks the string to show for a key and its Chinese text, according to one process-wide State
 * that holds the language, the English table and the listeners. English passes through a check
 * against the Chinese, and a text that fails it appears as its key. loadEnglish reads the file,
 * parseTable turns it into a map and setEnglishTable puts that map in use; until then every
 * English lookup falls back to its key. The functions at the end work out a starting language from
 * locale names or browser tags.
 */
#include "game/support/Texts.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/support/ToolFun.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

struct State {
    Language language = Language::Chinese;
    std::map<std::string, std::string> english;
    std::map<int, Texts::Listener> listeners;
    // Ids only count up, so the id of a removed listener does not come to mean a later one.
    int nextListener = 1;
    std::set<std::string> warned;   // keys already logged as missing or malformed
};

State& state()
{
    static State s;
    return s;
}

std::string trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string lowered(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The English for `key`, checked against the Chinese's printf conversions; the key when missing.
std::string english(const std::string& key, const std::string& chinese)
{
    State& s = state();
    const auto found = s.english.find(key);
    // A format whose conversions differ would make a printf call read arguments that were not
    // passed. With "%d/%d" in Chinese and a lone "%d" in English the lists differ, so the key is
    // shown instead.
    const char* fault = nullptr;
    if (found == s.english.end()) fault = "has no English";
    else if (Texts::conversions(found->second) != Texts::conversions(chinese)) fault = "has English whose printf conversions differ from the Chinese";
    if (!fault) return found->second;
    // insert reports true for a new key only, which keeps a text drawn again and again from
    // flooding the log.
    if (s.warned.insert(key).second) NG_LOG_ERROR("texts: %s %s (%s)", key.c_str(), fault, Texts::kEnglishTable);
    return key;
}

} // namespace

Language Texts::language() { return state().language; }

void Texts::setLanguage(Language language)
{
    State& s = state();
    // Setting the language already in use does not call the listeners.
    if (s.language == language) return;
    s.language = language;
    // A copy: a listener may add or remove listeners.
    const std::map<int, Listener> listeners = s.listeners;
    // Listeners run after the new language is stored, so texts they fetch are already in it. One
    // added during this round first hears the next change.
    for (const auto& [id, listener] : listeners)
        if (listener) listener(language);
}

int Texts::addListener(Listener listener)
{
    State& s = state();
    const int id = s.nextListener++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Texts::removeListener(int id) { state().listeners.erase(id); }

bool Texts::loadEnglish()
{
    std::string bytes;
    if (!engine::FileUtils::getInstance().readFile(kEnglishTable, bytes)) {
        NG_LOG_ERROR("texts: cannot read %s; English texts show their keys", kEnglishTable);
        return false;
    }
    // Parsed into a local map first: a malformed file leaves the table in use as it was.
    std::map<std::string, std::string> table;
    std::string error;
    if (!parseTable(bytes, table, error)) {
        NG_LOG_ERROR("texts: %s:%s; English texts show their keys", kEnglishTable, error.c_str());
        return false;
    }
    setEnglishTable(std::move(table));
    return true;
}

bool Texts::parseTable(const std::string& bytes, std::map<std::string, std::string>& out, std::string& error)
{
    out.clear();
    std::size_t start = 0;
    int lineNo = 0;
    // A byte-order mark at the start is an editor's, not the first key's.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    // With <=, input that ends in a line break yields one last empty line, which the blank-line
    // branch ends on. Empty input takes the same path and gives an empty table.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++lineNo;
        // Files with CRLF line ends parse the same as those with LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string bare = trimmed(line);
        if (bare.empty() || bare[0] == '#') {
            if (end == bytes.size()) break;
            continue;
        }
        const std::size_t eq = line.find('=');
        // Without the sign the key stays empty and the next check rejects the line, so eq + 1
        // further down always starts from a real position.
        const std::string key = eq == std::string::npos ? std::string() : trimmed(line.substr(0, eq));
        if (key.empty() || key.find_first_of(" \t") != std::string::npos) {
            error = std::to_string(lineNo) + ": not `key = text`";
            return false;
        }
        // One space after the sign is the layout's; the text is the rest, as written.
        std::string raw = line.substr(eq + 1);
        // Only the first space goes: "k =   x" keeps two spaces before the x.
        if (!raw.empty() && raw[0] == ' ') raw.erase(0, 1);
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.pop_back();
        std::string text;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') { text += raw[i]; continue; }
            // A backslash that ends the line gets '\0' here and is rejected like an unknown
            // escape.
            const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
            if (next == 'n') text += '\n';
            else if (next == '\\') text += '\\';
            else {
                error = std::to_string(lineNo) + ": `\\` starts `\\n` or `\\\\` only";
                return false;
            }
            // Steps over the second character of the escape.
            ++i;
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated key is
        // noticed.
        if (!out.emplace(key, text).second) {
            error = std::to_string(lineNo) + ": " + key + " is given twice";
            return false;
        }
        if (end == bytes.size()) break;
    }
    return true;
}

void Texts::setEnglishTable(std::map<std::string, std::string> table)
{
    state().english = std::move(table);
    // The new table may fail on the same keys, so each may be logged once more.
    state().warned.clear();
}

const std::map<std::string, std::string>& Texts::englishTable() { return state().english; }

std::string Texts::get(const char* key, const char* gb2312)
{
    // Converted in English too, because the lookup compares its conversions with those of the
    // Chinese.
    const std::string chinese = ToolFun::GBKToUTF8String(gb2312 ? gb2312 : "");
    if (language() == Language::Chinese) return chinese;
    return english(key ? key : "", chinese);
}

std::string Texts::get(const char* key, int index, const char* gb2312)
{
    return get((std::string(key ? key : "") + "." + std::to_string(index)).c_str(), gb2312);
}

std::string Texts::getUtf8(const std::string& key, const std::string& chinese)
{
    if (language() == Language::Chinese) return chinese;
    return english(key, chinese);
}

std::vector<std::string> Texts::conversions(const std::string& format)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // Skips both signs, or the second one would be taken for the start of a conversion.
        if (i + 1 < format.size() && format[i + 1] == '%') { ++i; continue; }
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0123456789.*hlLqjzt'", format[j])) ++j;
        // j has passed the flags, width, precision and length, and stands on the conversion
        // letter: in "%07d" it stops at 3 and four characters are taken. A lone % at the end is
        // kept as "%".
        out.push_back(format.substr(i, j + 1 - i));
        i = j;
    }
    return out;
}

Language Texts::ofLocale(const std::string& locale)
{
    const std::string name = lowered(trimmed(locale));
    // rfind from position 0 can match at the start only, so it serves as a prefix test.
    if (name.empty() || name == "c" || name == "posix" || name.rfind("c.", 0) == 0) return Language::Chinese;
    if (name.rfind("zh", 0) == 0) return Language::Chinese;
    return Language::English;
}

Language Texts::ofEnvironment(const char* lcAll, const char* lcMessages, const char* lang)
{
    // A variable that is unset or set to an empty string passes the choice on to the next.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return ofLocale(value);
    return Language::Chinese;
}

Language Texts::ofBrowserLanguages(const std::string& tags)
{
    // Remembers that some tag was named: "fr,de" ends in English, while "" or "," ends in Chinese.
    // In "de,en-US,zh-CN" the second tag already decides for English.
    bool any = false;
    std::size_t start = 0;
    while (start <= tags.size()) {
        std::size_t end = tags.find(',', start);
        if (end == std::string::npos) end = tags.size();
        const std::string tag = lowered(trimmed(tags.substr(start, end - start)));
        start = end + 1;
        if (!tag.empty()) {
            any = true;
            if (tag.rfind("zh", 0) == 0) return Language::Chinese;
            if (tag.rfind("en", 0) == 0) return Language::English;
        }
        if (end == tags.size()) break;
    }
    return any ? Language::English : Language::Chinese;
}

Language Texts::ofSystem()
{
#ifdef __EMSCRIPTEN__
    const char* browser = std::getenv("NG_BROWSER_LANGUAGES");
    return ofBrowserLanguages(browser ? browser : "");
#else
    return ofEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
#endif
}

const char* Texts::code(Language language) { return language == Language::English ? "en" : "zh"; }

bool Texts::fromCode(const std::string& code, Language& out)
{
    // An unknown code leaves out unchanged.
    if (code == "zh") out = Language::Chinese;
    else if (code == "en") out = Language::English;
    else return false;
    return true;
}
