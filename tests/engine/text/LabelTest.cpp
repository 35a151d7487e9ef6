/*
 * Checks the two label kinds, one drawing with a bitmap font and one with a picture cut into equal
 * cells, through their content size, glyph count and warnings. The fixture writes the assets, then
 * redirects the log so that tests can count warnings. Fonts are cached by the process, so the
 * fixture purges them after each test and gives the log back.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/testing/AssetFolder.h"
#include "engine/text/BMFont.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelBMFont.h"

#include <gtest/gtest.h>


using namespace engine;

namespace {

// Writes a small font (and a digit strip for the character map) into a temporary asset folder.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(assets.writePicture("font/page.png", 100, 20));
        ASSERT_TRUE(assets.writePicture("digits.png", 100, 20));
        // The page is named without a folder although the picture lies in font/, so the name has
        // to be resolved relative to the font file.
        ASSERT_TRUE(assets.write("font/t.fnt",
                                 "common lineHeight=20 base=16 scaleW=100 scaleH=20 pages=1\n"
                                 "page id=0 file=\"page.png\"\n"
                                 "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9 page=0\n"
                                 "char id=20013 x=10 y=0 width=18 height=18 xoffset=0 yoffset=0 xadvance=19 page=0\n"));
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        _previousSink = setLogSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) _warnings.push_back(line);
        });
    }
    void TearDown() override
    {
        setLogSink(_previousSink);
        BMFont::purgeCache();
    }
    std::size_t warningsContaining(const std::string& part) const
    {
        std::size_t n = 0;
        // Adds 1 for each line that contains the text, however often it occurs in that line.
        for (const std::string& w : _warnings) n += w.find(part) != std::string::npos;
        return n;
    }

    // Declared first and so destroyed last, after the asset folder and the recorded warnings.
    AutoreleasePool _pool;
    AssetFolder assets;
    std::vector<std::string> _warnings;
    LogSink _previousSink;
};

TEST_F(LabelTest, TypingRevealsCompleteCharactersOnlyAndSizeFollowsText)
{
    LabelBMFont* label = LabelBMFont::create("", "font/t.fnt");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getFont(), nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const std::string text = "A\xE4\xB8\xAD" "A";   // "A中A", typed byte by byte
    // Indexed by the number of bytes typed. Bytes 2 and 3 leave the Chinese character incomplete,
    // so nothing changes until byte 4: the width goes from 9 to 9 + 19 = 28, and then to 37 with
    // the last A.
    const std::size_t shownGlyphs[] = {0, 1, 1, 1, 2, 3};
    const float widths[] = {0, 9, 9, 9, 28, 37};
    for (std::size_t bytes = 0; bytes <= text.size(); ++bytes) {
        label->setString(text.substr(0, bytes));
        EXPECT_EQ(label->getLayout().glyphs.size(), shownGlyphs[bytes]) << bytes;
        EXPECT_EQ(label->getContentSize().width, widths[bytes]) << bytes;
    }
    EXPECT_EQ(label->getString(), text);
    // gtest evaluates the streamed message just when the check fails, and then the list is not
    // empty, so front() is valid.
    EXPECT_TRUE(_warnings.empty()) << _warnings.front();
}

TEST_F(LabelTest, MissingCharacterIsLeftOutWithOneWarningPerFontAndCharacter)
{
    LabelBMFont* first = LabelBMFont::create("AzA", "font/t.fnt");
    LabelBMFont* second = LabelBMFont::create("zz", "font/t.fnt");
    second->setString("zqz");
    EXPECT_EQ(first->getLayout().glyphs.size(), 2u);
    EXPECT_EQ(second->getLayout().glyphs.size(), 0u);
    // 'z' is missing in both labels and in the changed text, yet it is warned about once, because
    // both labels use the same font file.
    EXPECT_EQ(warningsContaining("U+007A"), 1u);
    EXPECT_EQ(warningsContaining("U+0071"), 1u);

    // A missing font file: the label exists, draws nothing, warns once for the file.
    LabelBMFont* broken = LabelBMFont::create("A", "font/none.fnt");
    LabelBMFont::create("A", "font/none.fnt");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getFont(), nullptr);
    EXPECT_EQ(broken->getString(), "A");
    EXPECT_EQ(warningsContaining("font/none.fnt"), 1u);
}

TEST_F(LabelTest, CharacterMapCountsCellsFromTheStartCharacter)
{
    // 100 x 20 picture of 10 x 20 cells: "0" … "9".
    LabelAtlas* digits = LabelAtlas::create("1907", "digits.png", 10, 20, '0');
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getContentSize(), Size(40, 20));
    // Counted from '0', ':' is cell 10, while a 100 pixel wide picture has cells 0 to 9. The
    // character takes no room, so three cells of 10 give a width of 30.
    digits->setString("12:5");   // ':' is the cell after '9': outside the picture
    EXPECT_EQ(digits->getContentSize(), Size(30, 20));
    EXPECT_EQ(warningsContaining("no cell"), 1u);
    // A cell width of zero or a missing picture gives no label at all, unlike the bitmap font
    // label, which exists even without its font.
    EXPECT_EQ(LabelAtlas::create("1", "digits.png", 0, 20, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", "nothing.png", 10, 20, '0'), nullptr);
}

} // namespace
