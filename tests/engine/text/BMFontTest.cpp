/*
 * Checks the way from font description to placed glyphs: parsing the text format, decoding UTF-8
 * into code points, and laying those out as quads with a total size. The layout tests share one
 * small font, parsed afresh for each test, and their expected numbers follow from its metrics.
 * Layout coordinates have y pointing up, with the last line at the bottom, so the first line of a
 * longer text has the larger y. Bad input is expected to cost as little as possible: a broken
 * glyph line, a missing character or a malformed byte is dropped and the rest is kept.
 */
#include "engine/text/BMFontData.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Two glyphs with different offsets, a kerning pair, a Chinese glyph, and a line height that
// differs from the glyph heights, so the layout's arithmetic is visible.
const char* kFont = R"(info face="Test Sans" size=20 bold=0 italic=0 unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=24 base=18 scaleW=64 scaleH=64 pages=1 packed=0
page id=0 file="test.png"
chars count=4
char id=65   x=0  y=0  width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15
char id=86   x=10 y=0  width=12 height=16 xoffset=0 yoffset=2 xadvance=11 page=0 chnl=15
char id=32   x=0  y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15
char id=20013 x=22 y=0 width=18 height=18 xoffset=1 yoffset=1 xadvance=20 page=0 chnl=15
kernings count=1
kerning first=65 second=86 amount=-3
)";

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// After a failed parse the calling test therefore still runs on, with whatever was read.
BMFontData parsed()
{
    BMFontData font;
    std::string error;
    EXPECT_TRUE(BMFontData::parse(kFont, font, error)) << error;
    return font;
}

TEST(BMFontData, ReadsCommonPagesGlyphsAndKerning)
{
    BMFontData font = parsed();
    EXPECT_EQ(font.face, "Test Sans");
    EXPECT_EQ(font.lineHeight, 24);
    EXPECT_EQ(font.base, 18);
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0], "test.png");
    EXPECT_EQ(font.glyphs.size(), 4u);
    // 0x4E2D is 20013 in decimal, the id of the fourth char line.
    const BMFontGlyph* zhong = font.glyph(0x4E2D);
    ASSERT_NE(zhong, nullptr);
    EXPECT_EQ(zhong->x, 22);
    EXPECT_EQ(zhong->xAdvance, 20);
    EXPECT_EQ(font.kerning('A', 'V'), -3);
    // Kerning depends on the order of the pair, and a pair that is not listed gives 0.
    EXPECT_EQ(font.kerning('V', 'A'), 0);
}

TEST(BMFontData, RefusesFilesThatAreNoFontAndSkipsBrokenLines)
{
    struct Case {
        const char* name;
        const char* text;
        bool ok;
    };
    // The refused cases each lack or spoil something a layout cannot do without: the common line,
    // a page, or a usable line height. The last case has carriage returns, which must not end up
    // in the page name.
    const Case cases[] = {
        {"empty", "", false},
        {"no common line", "page id=0 file=\"a.png\"\nchar id=65 width=1 height=1 page=0\n", false},
        {"no page", "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n", false},
        {"zero line height", "common lineHeight=0 base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"a.png\"\n",
         false},
        {"garbage number", "common lineHeight=abc base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"a.png\"\n",
         false},
        {"windows line ends", "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\r\npage id=0 file=\"a.png\"\r\n",
         true},
    };
    for (const Case& c : cases) {
        BMFontData font;
        std::string error;
        EXPECT_EQ(BMFontData::parse(c.text, font, error), c.ok) << c.name << ": " << error;
        if (c.ok) {
            EXPECT_EQ(font.pages.at(0), "a.png") << c.name;
        }
    }

    // A glyph on a page that does not exist and a corrupt char line are dropped, the rest kept.
    BMFontData font;
    std::string error;
    // Passing this list is optional; the cases above leave it out. It gets one entry per dropped
    // line, here for page 3 in a font with a single page and for the negative width.
    std::vector<std::string> warnings;
    ASSERT_TRUE(BMFontData::parse("common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n"
                                  "page id=0 file=\"a.png\"\n"
                                  "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n"
                                  "char id=66 x=0 y=0 width=4 height=4 xadvance=5 page=3\n"
                                  "char id=67 x=0 y=0 width=-4 height=4 xadvance=5 page=0\n",
                                  font, error, &warnings));
    EXPECT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('B'), nullptr);
    EXPECT_EQ(font.glyph('C'), nullptr);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST(TextLayout, PlacesGlyphsByAdvanceOffsetKerningAndLineHeight)
{
    BMFontData font = parsed();
    TextLayoutResult one = layoutText(font, decodeUtf8("AV"));
    ASSERT_EQ(one.glyphs.size(), 2u);
    EXPECT_EQ(one.lineCount, 1);
    // Width = 12 (A) - 3 (kerning) + 11 (V); one line of 24.
    EXPECT_EQ(one.size, Size(20, 24));
    // A: x = xoffset 1; its top sits yoffset 2 below the line top (24), 16 tall.
    EXPECT_EQ(one.glyphs[0].quad, Rect(1, 24 - 2 - 16, 10, 16));
    // V: pen 12 - 3 = 9.
    EXPECT_EQ(one.glyphs[1].quad, Rect(9, 6, 12, 16));
    // The source rectangle is the glyph's cell on the page picture, taken straight from its char
    // line and untouched by pen position or offsets.
    EXPECT_EQ(one.glyphs[1].source, Rect(10, 0, 12, 16));

    // "\r\n" must count as one break. As two, it would give three lines and a height of 72 instead
    // of 48.
    for (const char* text : {"A\nA", "A\r\nA"}) {
        TextLayoutResult two = layoutText(font, decodeUtf8(text));
        ASSERT_EQ(two.glyphs.size(), 2u) << text;
        EXPECT_EQ(two.lineCount, 2) << text;
        // The width is the advance of A, 12, and not the right edge of its picture, which is 1 +
        // 10 = 11.
        EXPECT_EQ(two.size, Size(12, 48)) << text;
        EXPECT_EQ(two.glyphs[0].quad.origin.y, 48 - 2 - 16) << text;
        EXPECT_EQ(two.glyphs[1].quad.origin.y, 24 - 2 - 16) << text;
    }

    // Kerning does not carry across a line break; centred lines share the widest width.
    TextLayoutResult centred = layoutText(font, decodeUtf8("A V\nV"), TextAlignment::Center);
    // The space between A and V adds its advance of 5 and also prevents their kerning. Being 0
    // wide it yields no quad, so three glyphs remain and index 2 is the V of the second line,
    // centred at 8.5 without rounding.
    EXPECT_EQ(centred.size.width, 12 + 5 + 11);
    ASSERT_EQ(centred.glyphs.size(), 3u);
    EXPECT_EQ(centred.glyphs[2].quad.origin.x, (28 - 11) / 2.0f);
}

TEST(TextLayout, LeavesOutMissingCharactersAndReportsEachOnce)
{
    BMFontData font = parsed();
    TextLayoutResult r = layoutText(font, decodeUtf8("AxAxy"));
    EXPECT_EQ(r.glyphs.size(), 2u);
    // Missing characters are listed in the order they first appear, and x just once although it
    // occurs twice. They take no room: two A of 12 make 24.
    EXPECT_EQ(r.missing, (std::vector<char32_t>{'x', 'y'}));
    EXPECT_EQ(r.size.width, 24);
}

TEST(Utf8, ATextCutInsideACharacterKeepsOnlyCompleteCharacters)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and B is one.
    // The text is 1 + 3 + 1 = 5 bytes, so cuts after 2 or 3 bytes fall inside the Chinese
    // character.
    const std::string text = "A\xE4\xB8\xAD" "B";   // "A中B"
    struct Case {
        std::size_t bytes;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {0, {}},
        {1, {'A'}},
        {2, {'A'}},
        {3, {'A'}},
        {4, {'A', 0x4E2D}},
        {5, {'A', 0x4E2D, 'B'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(text.substr(0, c.bytes)), c.expected) << c.bytes;

    // Malformed bytes in the middle are skipped without losing what follows.
    EXPECT_EQ(decodeUtf8("a\xFF" "b\xC0\xAF" "c\xED\xA0\x80" "d"), (std::vector<char32_t>{'a', 'b', 'c', 'd'}));
    std::string round;
    for (char32_t cp : decodeUtf8(text)) appendUtf8(cp, round);
    EXPECT_EQ(round, text);
}

} // namespace
