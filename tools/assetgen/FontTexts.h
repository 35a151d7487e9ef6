#pragma once
// The texts each bitmap font shows, and so the characters its atlas carries. The font manifest
// (assets/text/fonts.txt) names, for each font, where its texts come from: the labels of the built
// layouts, constants of the game's text tables, texts the code builds, the string literals of a
// source file. The asset generator draws each font with exactly these characters, and the font test
// checks the built fonts against the same sets. docs/art.md describes the manifest.
#include <set>
#include <string>
#include <vector>

namespace fonttexts {

// UTF-8 decoding; malformed bytes are skipped.
std::vector<char32_t> decodeUtf8(const std::string& s);
void appendUtf8(std::string& out, char32_t c);

// The string literals of C++ source text, in order: escapes resolved, adjacent literals joined into
// one, raw strings as written. Comments and character literals are skipped.
std::vector<std::string> stringLiterals(const std::string& source);

// One constant of a text table: `const char* const NAME = "...";` or `NAME[N] = {"...", ...};`,
// with its strings in order (an element written as adjacent literals is one string).
struct TableEntry {
    std::string name;
    std::vector<std::string> texts;
};
std::vector<TableEntry> tableEntries(const std::string& source);
// The entries of a translation (`key = text` lines, `#` comments; `\n` a line break), each named
// by its key up to the first dot: `kFighterNames.2` belongs to the constant kFighterNames.
std::vector<TableEntry> translationEntries(const std::string& table);

// The characters a text shows as it stands; line breaks and the byte-order mark are never drawn.
std::set<char32_t> shownCharacters(const std::string& text);
// The characters a printf format can show: each conversion stands for what it prints (%d, %07d:
// digits and the sign; %.1f: digits, sign and point; %x: hex digits), %% for a percent sign, and %s
// or %c for nothing, since their argument is a text of its own. Anything else is shown as it stands.
std::set<char32_t> printedCharacters(const std::string& format);

// Whether a name matches a pattern whose `*` stands for any run of characters.
bool matches(const std::string& pattern, const std::string& name);

struct FontSet {
    std::string name;          // the font's file is font/NAME.fnt
    std::set<char32_t> chars;  // every character its texts can show
};

struct FontTexts {
    std::vector<FontSet> fonts;            // in the manifest's order
    std::vector<std::string> filesRead;    // the manifest, tables, sources and layouts read
    std::vector<std::string> unclaimed;    // table constants that no font names and none is marked unshown
    const FontSet* find(const std::string& name) const;
};

// Reads the manifest and everything it names: tables and sources relative to `sourceRoot`, layouts
// (*.csb) anywhere under `assetRoot`. False with `error` set when the manifest is malformed, names a
// file, constant or JSON document that is not there, or a layout label uses a font it has no block for.
bool readFontTexts(const std::string& manifestPath, const std::string& sourceRoot, const std::string& assetRoot,
                   FontTexts& out, std::string& error);

} // namespace fonttexts
