// The English table (assets/text/en.txt) against the Chinese text tables: every text a table holds
// has its English, in the form the game can show, and the table holds nothing else.
#include "game/support/Texts.h"
#include "tools/assetgen/FontTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A CJK ideograph, CJK punctuation or a full-width form: nothing an English text shows.
bool isChinese(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

std::map<std::string, std::string> englishTable() {
    std::map<std::string, std::string> table;
    std::string error;
    EXPECT_TRUE(Texts::parseTable(readFile(fs::path(NG_ASSET_SOURCE_DIR) / "text/en.txt"), table, error)) << error;
    return table;
}

// Every table text's key and its Chinese (UTF-8): `NAME`, or `NAME.N` for an array's element N. The
// stage texts are JSON documents, whose boss names have keys of their own (checked by the game's
// tests, which read the stages).
std::map<std::string, std::string> chineseTexts() {
    std::map<std::string, std::string> texts;
    for (const auto& folder : fs::directory_iterator(fs::path(NG_SOURCE_ROOT) / "game")) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            const std::string name = file.path().filename().string();
            if (name.size() < 7 || name.compare(name.size() - 7, 7, ".cpp.in") != 0 || name == "LevelTexts.cpp.in")
                continue;
            const std::string source = readFile(file.path());
            for (const fonttexts::TableEntry& e : fonttexts::tableEntries(source)) {
                const bool isArray = source.find(" " + e.name + "[") != std::string::npos;
                for (std::size_t i = 0; i < e.texts.size(); ++i)
                    texts[isArray ? e.name + "." + std::to_string(i) : e.name] = e.texts[i];
            }
        }
    }
    return texts;
}

} // namespace

TEST(EnglishTable, EveryChineseTextHasItsEnglishAndNothingElseIsThere) {
    const auto english = englishTable();
    const auto chinese = chineseTexts();
    ASSERT_GT(chinese.size(), 100u) << "the text tables were not found";
    for (const auto& [key, text] : chinese) {
        SCOPED_TRACE(key + " (" + text + ")");
        const auto found = english.find(key);
        if (text.empty()) {
            EXPECT_EQ(found, english.end()) << "an empty Chinese text is never shown";
            continue;
        }
        ASSERT_NE(found, english.end()) << "no English in assets/text/en.txt";
        EXPECT_FALSE(found->second.empty());
        EXPECT_EQ(Texts::conversions(found->second), Texts::conversions(text)) << found->second;
        for (char32_t c : fonttexts::decodeUtf8(found->second))
            EXPECT_FALSE(isChinese(c)) << found->second;
    }
    // The other way: a key of the English table names a table text, a boss or a loading tip.
    std::size_t tips = 0;
    for (const auto& [key, text] : english) {
        SCOPED_TRACE(key);
        if (key.rfind("boss.", 0) == 0) continue;
        if (key.rfind("loadingTip.", 0) == 0) { ++tips; continue; }
        EXPECT_TRUE(chinese.count(key)) << "no Chinese text has this key";
    }
    // One English tip for each line of the Chinese tips.
    std::istringstream lines(readFile(fs::path(NG_ASSET_SOURCE_DIR) / "text/loading-tips.txt"));
    std::size_t chineseTips = 0;
    for (std::string line; std::getline(lines, line);) chineseTips += !line.empty();
    EXPECT_EQ(tips, chineseTips);
    for (std::size_t i = 0; i < chineseTips; ++i)
        EXPECT_TRUE(english.count("loadingTip." + std::to_string(i))) << i;
    for (const auto& [key, text] : english)
        for (char32_t c : fonttexts::decodeUtf8(text)) EXPECT_FALSE(isChinese(c)) << key << " = " << text;
}
