// Every bitmap font covers every character a label of the game can show: the characters of the
// game's own texts (string literals of the sources under game/), the committed character list,
// digits, Latin letters and ASCII punctuation.
#include "tests/assets/AssetFiles.h"

#include "engine/text/BMFontData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace assettest;

namespace {

// Paths are relative to assetRoot(). A font that is not in this list is not checked by either test
// below.
const char* const kFonts[] = {"font/shuzi_4.fnt", "font/shuzi_3.fnt", "font/feiji-xinshou.fnt",
                              "font/shuzi-tili.fnt", "font/shuzitongyong.fnt"};

// Builds the label for a failure message: the code point in hex, then the character itself in
// UTF-8. For 关, 0x5173 is split into 5, 0x05 and 0x33, giving the bytes e5 85 b3 and the text
// "U+5173 关".
std::string show(char32_t c) {
    std::string s;
    if (c < 0x800) { s += char(0xc0 | (c >> 6)); s += char(0x80 | (c & 0x3f)); }
    else { s += char(0xe0 | (c >> 12)); s += char(0x80 | ((c >> 6) & 0x3f)); s += char(0x80 | (c & 0x3f)); }
    std::ostringstream o;
    o << "U+" << std::hex << uint32_t(c) << " " << s;
    return o.str();
}

// Walks the source tree recursively and merges the literals of the accepted files into one set, so
// repeats cost nothing. filesRead lets the caller tell "no sources found" from "sources without
// such characters".
std::set<char32_t> gameTextCharacters(size_t& filesRead) {
    std::set<char32_t> chars;
    namespace fs = std::filesystem;
    filesRead = 0;
    // A missing folder yields an empty set and a count of 0; the directory iterator would throw
    // instead.
    if (!fs::is_directory(NG_GAME_SOURCE_DIR)) return chars;
    for (const auto& e : fs::recursive_directory_iterator(NG_GAME_SOURCE_DIR)) {
        if (!e.is_regular_file() || !isGameSource(e.path().string())) continue;
        ++filesRead;
        for (char32_t c : literalCharacters(readFile(e.path().string()))) chars.insert(c);
    }
    return chars;
}

} // namespace

TEST(FontCoverage, LiteralScannerSkipsCommentsAndReadsStrings) {
    const std::string src = "// 注释不算\n/* 也不算 */ auto a = \"关卡\\\"一\"; char b = 'x'; int n = 0x1'000;\n"
                            "auto c = \"星\"; auto j = R\"({\"name\": \"银河\"})\"; auto k = R\"x(有)x\"; // 否\n"
                            "const char* t = \"{\\\"showname\\\": \\\"掠夺\\\"}\";";
    // The expected set holds no ASCII although the literals contain "name" and "showname", so the
    // ASCII range has to be added separately in the next test. The input also covers an escaped
    // quote, a digit separator that must not open a character literal, and raw strings with and
    // without a delimiter.
    const std::set<char32_t> got = literalCharacters(src);
    EXPECT_EQ(got, (std::set<char32_t>{U'关', U'卡', U'一', U'星', U'银', U'河', U'有', U'掠', U'夺'}));
}

TEST(FontCoverage, EveryFontCoversEveryGameText) {
    size_t files = 0;
    std::set<char32_t> needed = gameTextCharacters(files);
    ASSERT_GT(files, 0u) << "no game sources found under " << NG_GAME_SOURCE_DIR;
    // Printable ASCII runs from 32 to 126; 127 is a control character.
    for (char32_t c = 32; c < 127; ++c) needed.insert(c);
    std::istringstream list(readFile(std::string(NG_ASSET_SOURCE_DIR) + "/text/charset.txt"));
    size_t listed = 0;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#')
            for (char32_t c : decodeUtf8(line)) { needed.insert(c); ++listed; }
    ASSERT_GT(listed, 100u) << "character list missing";
    // Line breaks and the byte-order mark are never drawn.
    needed.erase(U'\n');
    needed.erase(U'\r');
    needed.erase(0xfeff);
    for (const char* file : kFonts) {
        SCOPED_TRACE(file);
        engine::BMFontData font;
        std::string error;
        ASSERT_TRUE(engine::BMFontData::parse(readFile(assetRoot() + "/" + file), font, error)) << error;
        int missing = 0;
        // The count goes on past 20 while the messages stop there: 50 absent characters give 20
        // lines, then the total of 50 below.
        for (char32_t c : needed)
            if (!font.glyph(c) && ++missing <= 20) ADD_FAILURE() << "no glyph for " << show(c);
        EXPECT_EQ(missing, 0);
        // Every visible glyph has a picture and moves the pen.
        for (char32_t c : {U'0', U'9', U'A', U'z', U'关'}) {
            const engine::BMFontGlyph* g = font.glyph(c);
            ASSERT_NE(g, nullptr);
            EXPECT_GT(g->width, 0);
            EXPECT_GT(g->xAdvance, 0);
        }
    }
}
