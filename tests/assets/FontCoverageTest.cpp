// Every bitmap font holds exactly the characters of the texts it shows, as the font manifest
// (assets/text/fonts.txt) derives them: the layouts' labels, the text tables' constants, the texts
// the code builds. Every table constant belongs to a font, so a new text cannot miss its glyphs.
#include "tests/assets/AssetFiles.h"

#include "engine/text/BMFontData.h"
#include "tools/assetgen/FontTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace assettest;
namespace fs = std::filesystem;

namespace {

// Gives a failure message both the code point and the character, such as `U+0041 A`, so a glyph
// the terminal cannot draw can still be identified. The buffer has room for `U+`, eight hex
// digits, the space and the terminator.
std::string show(char32_t c) {
    std::string s;
    fonttexts::appendUtf8(s, c);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X ", unsigned(c));
    return code + s;
}

// Turns a text into a set, so order and repeats do not count when character lists are compared.
std::set<char32_t> chars(const std::u32string& s) { return {s.begin(), s.end()}; }

// What a `%d` can print. The minus belongs here because the argument may be negative, so a font
// showing any number needs that glyph too.
const std::u32string kDigits = U"0123456789-";

// The game's manifest over its sources and the built layouts.
bool readGameFontTexts(fonttexts::FontTexts& out, std::string& error) {
    // The layouts come from the asset root, not the source tree, so the assets must be built
    // before this can give the game's real sets. On failure it answers false and `error` says why.
    return fonttexts::readFontTexts(std::string(NG_ASSET_SOURCE_DIR) + "/text/fonts.txt", NG_SOURCE_ROOT, assetRoot(), out,
                                    error);
}

} // namespace

TEST(FontTexts, ReadsStringLiteralsAsTheCompilerJoinsThem) {
    // Each piece is a trap for a simple scanner: a quoted include path, Chinese text in both
    // comment styles, an escaped quote, a quote as a digit separator, neighbouring literals, and
    // raw strings with and without a delimiter.
    const std::string src =
        "#include \"game/ui/Texts.h\"\n"
        "// 注释不算\n/* 也不算 */ auto a = \"关卡\\\"一\"; char b = 'x'; int n = 0x1'000;\n"
        "auto c = \"星\" \"际\"; auto j = R\"({\"name\": \"银河\"})\"; auto k = u8R\"x(有)x\"; // 否\n"
        "const char* t = \"{\\\"showname\\\": \\\"掠夺\\\"}\\r\\n\"; auto u = \"\\u00e9\";";
    EXPECT_EQ(fonttexts::stringLiterals(src),
              (std::vector<std::string>{"关卡\"一", "星际", "{\"name\": \"银河\"}", "有", "{\"showname\": \"掠夺\"}\r\n",
                                        "\xc3\xa9"}));
}

TEST(FontTexts, ReadsTheConstantsOfATextTable) {
    const std::string table =
        "#include \"game/data/GameTexts.h\"\n"
        "const char* const kTitle = \"标题\";\n"
        "const char* const kNames[3] = {\n    \"一\", \"二\" \"三\", // the second name is written in two pieces\n"
        "    \"四\",\n};\n"
        "const int kCount = 3;\n"
        "const char* const kAll[2] = {kTitle, kNames[0]};\n";
    const std::vector<fonttexts::TableEntry> got = fonttexts::tableEntries(table);
    // `kCount` holds no string and `kAll` only points at other constants, so neither makes an
    // entry; otherwise the same text would be counted twice.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, "kTitle");
    EXPECT_EQ(got[0].texts, (std::vector<std::string>{"标题"}));
    EXPECT_EQ(got[1].name, "kNames");
    // Commas divide the elements, not the literals: four literals give three texts, since `"二"
    // "三"` has no comma between. Joining them wrongly would shift the index of each later element.
    EXPECT_EQ(got[1].texts, (std::vector<std::string>{"一", "二三", "四"}));
}

TEST(FontTexts, AFormatShowsWhatItPrints) {
    const struct {
        const char* format;
        std::u32string shown;
    } cases[] = {
        {"关卡-%d", U"关卡-" + kDigits},
        {"%d%%", kDigits + U"%"},
        {"%07d", kDigits},
        {"LV.%d", U"LV." + kDigits},
        {"+%d%%", U"+%" + kDigits},
        {"%s", U""},          // the argument is a text of its own
        {"100%", U"10%"},     // no conversion: the sign as it stands
        {"%.1f,%.1f", kDigits + U".,eE+"},
        {"警报！\r\n入侵！", U"警报！入侵"},
    };
    // Compared as sets: `100%` expects just 1, 0 and the sign, and the line breaks in the alarm
    // text need no glyph.
    for (const auto& c : cases) EXPECT_EQ(fonttexts::printedCharacters(c.format), chars(c.shown)) << c.format;
    // For a text shown as it stands, `%d` is not a conversion: the sign and the letter are
    // themselves characters to draw. The line break is dropped here too.
    EXPECT_EQ(fonttexts::shownCharacters("%d\r\n"), chars(U"%d"));
}

// A manifest, a table and a layout in a folder of their own.
class FontManifest : public ::testing::Test {
protected:
    // The process id keeps parallel test processes out of each other's folder. Removing the folder
    // first clears what an aborted run with the same id may have left.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ng-font-texts-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "src/game/ui");
        fs::create_directories(dir / "assets/sub");
        // One constant for each way a manifest can treat a text: plain, a format, a JSON document
        // with one shown field, and one that no font shows.
        write("src/game/ui/Texts.cpp.in",
              "const char* const kClaim = \"领取\";\n"
              "const char* const kStage = \"关卡-%d\";\n"
              "const char* const kLevel1 = \"{\\\"showname\\\": \\\"掠夺者\\\", \\\"coin\\\": 5}\";\n"
              "const char* const kArt = \"只在图里\";\n");
        write("src/tool.cpp", "auto caption = \"stage_map\";\n");
        // The second label sits one node deeper, so it is found only if the reader walks down the
        // whole tree. The sprite has no text to add.
        write("assets/sub/a.csb",
              R"({"version": 1, "root": {"type": "node", "children": [
                   {"type": "bmfont-label", "font": "font/big.fnt", "text": "Boss"},
                   {"type": "node", "children": [{"type": "bmfont-label", "font": "font/small.fnt", "text": "0%"}]},
                   {"type": "sprite", "picture": "x.png"}]}})");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it. The folder must already exist.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel, std::ios::binary) << text; }
    // Overwrites `fonts.txt` on each call, so one test can try many manifests against the same
    // sources and layout.
    bool read(const std::string& manifest, fonttexts::FontTexts& out, std::string& error) {
        write("fonts.txt", manifest);
        return fonttexts::readFontTexts((dir / "fonts.txt").string(), (dir / "src").string(), (dir / "assets").string(),
                                        out, error);
    }
    fs::path dir;
};

TEST_F(FontManifest, GivesEachFontTheCharactersOfItsTexts) {
    fonttexts::FontTexts texts;
    std::string error;
    ASSERT_TRUE(read("tables game/*/*.cpp.in   # the tables\n"
                     "unshown kArt\n"
                     "font big\n  layouts\n  text kClaim kSt*\n  code x%d\n"
                     "font small\n  layouts\n  json kLevel* showname\n  source tool.cpp\n  code \"a b\"\n",
                     texts, error))
        << error;
    ASSERT_EQ(texts.fonts.size(), 2u);
    // `Boss` comes from the layout, 领取 from `kClaim`, 关卡 and the digits from `kStage` through the
    // pattern `kSt*`, and x from the `code` line, whose `%d` adds the same digits again.
    EXPECT_EQ(texts.find("big")->chars, chars(U"Boss领取关卡x" + kDigits));
    // The label's `0%` stays literal. Of the JSON just `showname` counts, so the coin's 5 is
    // absent; `stage_map` comes from the tool's source, and the quotes around `a b` keep its
    // space.
    EXPECT_EQ(texts.find("small")->chars, chars(U"0%掠夺者stage_mp ab"));
    EXPECT_TRUE(texts.unclaimed.empty());
    // The depfile's list: the manifest and the sources, never the built layouts.
    EXPECT_EQ(texts.filesRead.size(), 3u);
}

TEST_F(FontManifest, ReportsATableConstantNoFontNames) {
    fonttexts::FontTexts texts;
    std::string error;
    ASSERT_TRUE(read("tables game/*/*.cpp.in\nfont big\n  layouts\n  text kClaim kStage\n"
                     "font small\n  layouts\n  json kLevel1 showname\n",
                     texts, error))
        << error;
    // Without an `unshown` line `kArt` is left over. Reading still succeeds: an unclaimed text is
    // reported in the list, not as an error, so callers must look at `unclaimed` themselves.
    EXPECT_EQ(texts.unclaimed, (std::vector<std::string>{"kArt (game/ui/Texts.cpp.in)"}));
}

TEST_F(FontManifest, RefusesAManifestThatNamesWhatIsNotThere) {
    // `error` need only be part of the message. Several manifests carry an empty `font small`
    // block because the sample layout has a label in that font; the one with nothing but `font
    // big` leaves it out to provoke exactly that error.
    const struct {
        const char* manifest;
        const char* error;
    } cases[] = {
        {"tables game/*/*.cpp.in\nfont big\n  text kMissing\nfont small\n", "fonts.txt:3: no text table defines kMissing"},
        {"tables game/*/*.txt\nfont big\nfont small\n", "no text table matches game/*/*.txt"},
        {"layouts\n", "fonts.txt:1: `layouts` outside a font's block"},
        {"font big\n  glyphs abc\n", "fonts.txt:2: unknown word `glyphs`"},
        {"font big\nfont big\n", "fonts.txt:2: font big has a block already"},
        {"font big\n", "font/small.fnt, which"},   // a layout label in a font with no block
        {"tables game/*/*.cpp.in\nfont big\n  json kClaim showname\nfont small\n", "kClaim in game/ui/Texts.cpp.in is not a JSON"},
        {"font big\n  source nowhere.cpp\nfont small\n", "fonts.txt:2: cannot read nowhere.cpp"},
    };
    for (const auto& c : cases) {
        fonttexts::FontTexts texts;
        std::string error;
        EXPECT_FALSE(read(c.manifest, texts, error)) << c.manifest;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.manifest << "\n" << error;
    }
}

TEST(FontCoverage, EveryFontHoldsExactlyTheCharactersOfItsTexts) {
    fonttexts::FontTexts texts;
    std::string error;
    ASSERT_TRUE(readGameFontTexts(texts, error)) << error;
    for (const std::string& name : texts.unclaimed) ADD_FAILURE() << "the text " << name << " is shown in no font";
    // The number of font blocks in the game's manifest; adding or removing a font means changing
    // it here.
    ASSERT_EQ(texts.fonts.size(), 5u);
    for (const fonttexts::FontSet& set : texts.fonts) {
        SCOPED_TRACE(set.name);
        // A nearly empty set would point to texts that were not read, so it stops the test before
        // the comparison.
        ASSERT_GT(set.chars.size(), 10u);
        engine::BMFontData font;
        ASSERT_TRUE(engine::BMFontData::parse(readFile(assetRoot() + "/font/" + set.name + ".fnt"), font, error)) << error;
        int missing = 0, extra = 0;
        // The counter rises for each missing character, but only the first 20 are printed: with 25
        // missing there are 20 messages, and the final check still reports 25. The loop over the
        // glyphs does the same for extras.
        for (char32_t c : set.chars)
            if (!font.glyph(c) && ++missing <= 20) ADD_FAILURE() << "no glyph for " << show(c);
        for (const auto& [c, glyph] : font.glyphs) {
            if (!set.chars.count(c) && ++extra <= 20) ADD_FAILURE() << "a glyph no text shows: " << show(c);
            // Every visible glyph has a picture and moves the pen.
            if (c != U' ') {
                EXPECT_GT(glyph.width, 0) << show(c);
                EXPECT_GT(glyph.xAdvance, 0) << show(c);
            }
        }
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(extra, 0);
    }
}

TEST(FontCoverage, EveryFontTheSourcesNameHasTexts) {
    fonttexts::FontTexts texts;
    std::string error;
    ASSERT_TRUE(readGameFontTexts(texts, error)) << error;
    size_t named = 0;
    for (const char* folder : {"game", "tools"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(NG_SOURCE_ROOT) / folder)) {
            // `extension()` gives just the last suffix, so a table such as `Texts.cpp.in` is
            // matched by `.in`.
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".in")) continue;
            for (const std::string& literal : fonttexts::stringLiterals(readFile(e.path().string()))) {
                // `font/` and `.fnt` take nine characters, so a length of ten means at least one
                // is left for the name.
                if (literal.rfind("font/", 0) != 0 || literal.size() < 10 || literal.substr(literal.size() - 4) != ".fnt")
                    continue;
                ++named;
                // Cuts off the folder and the suffix: `font/big.fnt` has 12 characters, so 3 are
                // taken from position 5, giving `big`.
                EXPECT_NE(texts.find(literal.substr(5, literal.size() - 9)), nullptr)
                    << e.path().string() << " names " << literal << ", which fonts.txt has no block for";
            }
        }
    // Guards against a scan that finds no font names and would otherwise pass without checking
    // anything.
    EXPECT_GT(named, 5u);
}
