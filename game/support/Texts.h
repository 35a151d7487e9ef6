#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The language the player reads, and every text in it.
//
// Chinese comes from the game's text tables (`*Texts.cpp.in`, compiled as GB2312 bytes); English
// from the English table `text/en.txt` of the asset tree, loaded at start, one `key = text` a line.
// A text's key is the name of its table constant, with `.N` for the element N of an array
// (`kFighterNames.2`); texts that are not table constants have keys of their own (`boss.FILE` for
// the boss of the stage layout FILE). Code shows a table text through NG_TEXT / NG_TEXT_AT, which
// name the key and the Chinese at once. docs/texts.md describes the table.
enum class Language { Chinese, English };

class Texts {
public:
    // The asset file of the English table.
    static constexpr const char* kEnglishTable = "text/en.txt";

    static Language language();
    // Switches the language and tells every listener (the screens' pictures follow it).
    static void setLanguage(Language language);
    using Listener = std::function<void(Language)>;
    // Called after each change of language; returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Reads the English table from the asset tree; false (logged) when it is missing or malformed.
    static bool loadEnglish();
    // Parses a table's bytes into `out` (key, text): `key = text` lines, `#` comment lines and
    // blank lines; `\n` in a text is a line break and `\\` a backslash. False with `error` (line
    // and reason) on a line that is none of these or a key given twice.
    static bool parseTable(const std::string& bytes, std::map<std::string, std::string>& out, std::string& error);
    // Replaces the English table (tests, tools).
    static void setEnglishTable(std::map<std::string, std::string> table);
    static const std::map<std::string, std::string>& englishTable();

    // The text to show, in UTF-8: in Chinese the GB2312 bytes converted, in English the English
    // table's text for `key`. An English text that is missing, or that is a printf format whose
    // conversions differ from the Chinese one's, shows as its key (and is logged once): the table
    // test makes sure neither happens.
    static std::string get(const char* key, const char* gb2312);
    // The element `index` of the array constant `key` (the key `key.index`).
    static std::string get(const char* key, int index, const char* gb2312);
    // A text with a key of its own and its Chinese already in UTF-8.
    static std::string getUtf8(const std::string& key, const std::string& chinese);

    // The printf conversions of a format, in order ("%d", "%07d"); "%%" is none.
    static std::vector<std::string> conversions(const std::string& format);

    // The language of a locale name (`zh_CN.UTF-8`, `en_US`, `de`): Chinese for `zh*`, for an
    // empty name and for the plain C/POSIX locale (`C`, `C.UTF-8`, `POSIX`), English otherwise.
    static Language ofLocale(const std::string& locale);
    // The system's language on the desktop, from the first set of LC_ALL, LC_MESSAGES and LANG.
    static Language ofEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
    // The language of the browser's preferred languages (comma-separated tags, best first): the
    // first Chinese (`zh*`) or English (`en*`) tag decides; a list of other languages reads
    // English; an empty list Chinese.
    static Language ofBrowserLanguages(const std::string& tags);
    // The system's language: the browser's on the web (NG_BROWSER_LANGUAGES, which the page sets),
    // the environment's elsewhere.
    static Language ofSystem();

    // "zh" and "en", as the command line and the tools write them.
    static const char* code(Language language);
    static bool fromCode(const std::string& code, Language& out);
};

// The text of the table constant NAME in the player's language.
#define NG_TEXT(name) Texts::get(#name, name)
// The element INDEX of the array constant NAME.
#define NG_TEXT_AT(name, index) Texts::get(#name, static_cast<int>(index), name[index])
