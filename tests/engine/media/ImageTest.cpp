// Decoding pictures from bytes: PNG and JPEG only, told apart by content, and nothing oversized.
#include "PictureFiles.h"

#include "engine/media/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace engine;

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool decode(const std::string& bytes, Image& out, std::string& error)
{
    return Image::decodeMemory(bytes.data(), bytes.size(), out, error);
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

} // namespace

TEST(Image, DecodesPngAndJpegByContentWhateverTheName)
{
    const std::string folder = picture_files::freshFolder("image_decode");
    picture_files::writePng(folder + "a.jpg", picture_files::solid(5, 3, 10, 200, 30, 128));
    picture_files::writeJpeg(folder + "b.png", picture_files::solid(6, 4, 0, 0, 250));

    Image png, jpeg;
    std::string error;
    ASSERT_TRUE(decode(fileBytes(folder + "a.jpg"), png, error)) << error;
    EXPECT_EQ(png.width, 5);
    EXPECT_EQ(png.height, 3);
    ASSERT_EQ(png.pixels.size(), 5u * 3u * 4u);
    EXPECT_EQ(png.pixelAt(4, 2)[1], 200);
    EXPECT_EQ(png.pixelAt(4, 2)[3], 128); // straight alpha kept

    ASSERT_TRUE(Image::decodeFile(folder + "b.png", jpeg, error)) << error;
    EXPECT_EQ(jpeg.width, 6);
    EXPECT_EQ(jpeg.height, 4);
    EXPECT_GT(jpeg.pixelAt(0, 0)[2], 200);
}

// Each refusal leaves the image empty and says why; none reaches a decoder that could allocate
// what the header claims.
TEST(Image, RefusesOtherFormatsDamageAndOversizedHeaders)
{
    const std::string folder = picture_files::freshFolder("image_refuse");
    picture_files::writePng(folder + "p.png", picture_files::solid(2, 2, 1, 2, 3));
    picture_files::writeJpeg(folder + "j.jpg", picture_files::solid(8, 8, 1, 2, 3));
    const std::string png = fileBytes(folder + "p.png");
    const std::string jpeg = fileBytes(folder + "j.jpg");
    ASSERT_GT(png.size(), 24u);
    ASSERT_GT(jpeg.size(), 200u);

    std::string wideHeader = png;
    putBigEndian(wideHeader, 16, 100000); // IHDR width
    std::string tallHeader = png;
    putBigEndian(tallHeader, 20, 0x80000000u);
    // The JPEG frame header's height and width sit 5 and 7 bytes after its FF C0 marker.
    // The chunk after IHDR claims 2 GB: libpng would read on past the end of the bytes.
    std::string longChunk = png;
    putBigEndian(longChunk, 33, 0x7a0000b6u);
    std::string hugeJpeg = jpeg;
    const std::size_t sof = hugeJpeg.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    hugeJpeg[sof + 5] = hugeJpeg[sof + 6] = hugeJpeg[sof + 7] = hugeJpeg[sof + 8] = char(0xff);

    const std::pair<const char*, std::string> cases[] = {
        {"svg text", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"></svg>"},
        {"bmp header", std::string("BM") + std::string(60, '\0')},
        {"text", "not a picture at all"},
        {"png cut after its header", png.substr(0, 30)},
        {"png signature alone", png.substr(0, 8)},
        {"png chunk longer than the file", longChunk},
        {"png without its end chunk", png.substr(0, png.size() - 12)},
        {"jpeg cut short", jpeg.substr(0, jpeg.size() / 3)},
        {"png wider than the limit", wideHeader},
        {"png height beyond int", tallHeader},
        {"jpeg of 65535 x 65535", hugeJpeg},
    };
    for (const auto& [name, bytes] : cases) {
        Image image;
        image.width = 1; // must be cleared
        std::string error;
        EXPECT_FALSE(decode(bytes, image, error)) << name;
        EXPECT_TRUE(image.empty()) << name;
        EXPECT_TRUE(image.pixels.empty()) << name;
        EXPECT_FALSE(error.empty()) << name;
    }

    // The decoder skips stray bytes before a segment, so the size check finds the frame header
    // behind them too.
    // The decoder skips stray bytes before a segment and reads past a segment too short to hold its
    // own length, so the size check finds the frame header behind either.
    for (const std::string& before : {std::string("\x01\x02\x03"), std::string("\xff\xe1\x00\x01\x07", 5)}) {
        std::string behind = hugeJpeg;
        behind.insert(sof, before);
        Image stray;
        std::string why;
        EXPECT_FALSE(decode(behind, stray, why));
        EXPECT_NE(why.find("larger than 8192 pixels a side"), std::string::npos) << why;
    }

    Image image;
    std::string error;
    EXPECT_FALSE(Image::decodeMemory(nullptr, 10, image, error));
    EXPECT_FALSE(Image::decodeMemory(png.data(), 0, image, error));
}
