// Every asset name the game asks for exists in the built tree and loads the way the engine loads it.
#include "tests/assets/AssetFiles.h"

#include "engine/media/Image.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/text/BMFontData.h"
#include "engine/text/Utf8.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

using namespace assettest;

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Decoded sound: seconds and loudness, the RMS level (0..1) of its loudest 20 ms.
struct Sound {
    double seconds = 0, loudness = 0;
    double edge = 0; // largest sample (0..1) in the first and last 2 ms
};

// One audio device for the whole run: SDL_mixer's decoders do not come back after a shutdown.
class AudioDecoder {
public:
    static AudioDecoder& instance() {
        static AudioDecoder s_decoder;
        return s_decoder;
    }
    AudioDecoder() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _ok = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
    }
    bool ok() const { return _ok; }
    bool decode(const std::string& path, Sound& out) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return false;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / 2;
        const size_t window = size_t(rate * channels / 50);
        double sum = 0, loudest = 0;
        for (size_t i = 0; i < count; ++i) {
            sum += double(samples[i]) * samples[i];
            if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
            if (i + 1 >= window) loudest = std::max(loudest, sum / window);
        }
        const size_t edge = std::min(count, size_t(rate * channels * 2 / 1000));
        double e = 0;
        for (size_t i = 0; i < edge; ++i)
            e = std::max({e, std::fabs(double(samples[i])), std::fabs(double(samples[count - 1 - i]))});
        out.edge = e / 32768.0;
        out.seconds = double(count) / channels / rate;
        out.loudness = std::sqrt(std::max(0.0, loudest)) / 32768.0;
        Mix_FreeChunk(chunk);
        return true;
    }

private:
    bool _ok = false;
};

} // namespace

TEST(AssetTree, EveryListedAssetExistsAndLoads) {
    const std::string root = assetRoot();
    const auto names = manifest();
    ASSERT_GT(names.size(), 250u) << "the asset list is missing or cut short";
    AudioDecoder& audio = AudioDecoder::instance();
    ASSERT_TRUE(audio.ok()) << Mix_GetError();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = root + "/" + name;
        ASSERT_TRUE(fileExists(path)) << "missing from " << root;
        std::string error;
        if (endsWith(name, ".png") || endsWith(name, ".jpg")) {
            engine::Image img;
            EXPECT_TRUE(engine::Image::decodeFile(path, img, error)) << error;
            EXPECT_FALSE(img.empty());
        } else if (endsWith(name, ".fnt")) {
            engine::BMFontData font;
            ASSERT_TRUE(engine::BMFontData::parse(readFile(path), font, error)) << error;
            EXPECT_FALSE(font.pages.empty());
            std::vector<engine::Image> pages(font.pages.size());
            for (size_t p = 0; p < font.pages.size(); ++p)
                EXPECT_TRUE(engine::Image::decodeFile(folderOf(path) + font.pages[p], pages[p], error)) << error;
            for (const auto& [code, g] : font.glyphs) {
                ASSERT_LT(size_t(g.page), pages.size());
                EXPECT_LE(g.x + g.width, pages[g.page].width) << "glyph " << uint32_t(code) << " off its page";
                EXPECT_LE(g.y + g.height, pages[g.page].height) << "glyph " << uint32_t(code) << " off its page";
            }
        } else if (endsWith(name, ".plist")) {
            engine::ParticleConfig cfg;
            ASSERT_TRUE(engine::ParticleConfig::parse(readFile(path), cfg, error)) << error;
            EXPECT_TRUE(fileExists(folderOf(path) + cfg.textureFileName)) << cfg.textureFileName;
        } else if (endsWith(name, ".mp3")) {
            Sound s;
            EXPECT_TRUE(audio.decode(path, s)) << Mix_GetError();
            EXPECT_GT(s.loudness, 0.01) << "silent";
        } else if (endsWith(name, ".csb")) {
            EXPECT_GT(readFile(path).size(), 100u);
        } else {
            ADD_FAILURE() << "no loader for this kind of file";
        }
    }
}

TEST(AssetTree, ParticleFilesHaveTheirTiming) {
    const std::string root = assetRoot();
    std::string error;
    engine::ParticleConfig hit, marker;
    ASSERT_TRUE(engine::ParticleConfig::parse(readFile(root + "/bullet/ziDTX.plist"), hit, error)) << error;
    ASSERT_TRUE(engine::ParticleConfig::parse(readFile(root + "/cgz/cgz_lightb.plist"), marker, error)) << error;
    // The hit burst ends by itself within half a second; the stage marker glows for ever.
    EXPECT_GE(hit.duration, 0.0f);
    EXPECT_LT(hit.duration + hit.life + hit.lifeVar, 0.5f);
    EXPECT_LT(marker.duration, 0.0f);
    EXPECT_GT(marker.emissionRate * marker.life, 5.0f) << "too few particles alive to read as a glow";
}

TEST(AssetTree, SoundsHaveTheirLengthAndLevel) {
    AudioDecoder& audio = AudioDecoder::instance();
    ASSERT_TRUE(audio.ok()) << Mix_GetError();
    const std::string root = assetRoot() + "/music/";
    std::map<std::string, Sound> s;
    for (const char* n : {"gamebg0", "gamebg1", "gamebg2", "planeshoot0", "blast0", "bosswaring", "flyaway",
                          "sheildlose", "shuijing", "upgrade0", "win"})
        ASSERT_TRUE(audio.decode(root + n + ".mp3", s[n])) << n;
    for (const char* n : {"gamebg0", "gamebg1", "gamebg2"}) {
        EXPECT_GE(s[n].seconds, 30.0) << n;
        EXPECT_LE(s[n].seconds, 60.5) << n;
        // The loop point joins silence to silence, so repeating the track does not click.
        EXPECT_LT(s[n].edge, 0.12) << n;
    }
    for (const char* n : {"blast0", "bosswaring", "flyaway", "sheildlose", "shuijing", "upgrade0", "win"})
        EXPECT_LT(s[n].seconds, 3.5) << n << " is an effect, not a track";
    // The shot plays several times a second: short and softer than the explosion.
    EXPECT_LT(s["planeshoot0"].seconds, 0.25);
    EXPECT_LT(s["planeshoot0"].loudness, s["blast0"].loudness * 0.6);
}

TEST(AssetTree, BattleBackgroundsTileTopToBottom) {
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::Image::decodeFile(assetRoot() + "/bg/hxzd_bg" + std::to_string(i) + ".jpg", img, error));
        EXPECT_EQ(img.width, 480);
        EXPECT_GE(img.height, 800) << "two tiles must cover the screen";
        // The bottom row continues into the top row of the next tile: compare it with the top row
        // against how much two neighbouring rows inside the picture differ.
        auto rowDiff = [&](int a, int b) {
            double d = 0;
            for (int x = 0; x < img.width; ++x)
                for (int c = 0; c < 3; ++c) d += std::abs(int(img.pixelAt(x, a)[c]) - int(img.pixelAt(x, b)[c]));
            return d / (img.width * 3);
        };
        const double seam = rowDiff(img.height - 1, 0);
        const double inside = rowDiff(img.height / 2, img.height / 2 + 1);
        EXPECT_LT(seam, inside * 2 + 2.0) << "visible seam where the tiles meet";
        // Dark enough that the bright bullets stand out.
        double lum = 0;
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4) lum += img.pixelAt(x, y)[0] + img.pixelAt(x, y)[1] + img.pixelAt(x, y)[2];
        lum /= (img.height / 4.0) * (img.width / 4.0) * 3;
        EXPECT_LT(lum, 90.0);
    }
}

TEST(AssetTree, EnemyBulletsAreBrightAndPointDown) {
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::Image::decodeFile(assetRoot() + "/bullet/enemy/" + std::to_string(n) + ".png", img, error));
        double brightest = 0, weight = 0, weightedY = 0, bodyLum = 0, bodyCount = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.pixelAt(x, y);
                const double lum = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
                if (p[3] > 200) {
                    brightest = std::max(brightest, lum);
                    bodyLum += lum;
                    ++bodyCount;
                }
                const double w = p[3] / 255.0 * std::pow(lum / 255.0, 4); // the hot core dominates
                weight += w;
                weightedY += w * y;
            }
        ASSERT_GT(bodyCount, 20) << "no solid body";
        EXPECT_GT(brightest, 240) << "no white-hot core";
        EXPECT_GT(bodyLum / bodyCount, 110) << "too dark to read on the backgrounds";
        // Drawn pointing down: the capsules (5-8) carry their hot head low, the arrows (9-12)
        // narrow towards the bottom.
        auto widthAt = [&](double f) {
            int w = 0;
            for (int x = 0; x < img.width; ++x) w += img.pixelAt(x, int(img.height * f))[3] > 128;
            return w;
        };
        if (n >= 5 && n <= 8) {
            EXPECT_GT(weightedY / weight, img.height / 2.0) << "not drawn pointing down";
        }
        if (n >= 9 && n <= 12) {
            EXPECT_LT(widthAt(0.68), widthAt(0.32)) << "not drawn pointing down";
        }
    }
}

// The loading screen shows one of 19 tip banners at random: each a different Chinese tip, short
// enough to be drawn at a readable size across the banner.
TEST(AssetTree, LoadingTipsAreNineteenDistinctReadableTexts) {
    std::vector<std::string> tips;
    std::istringstream in(readFile(std::string(NG_ASSET_SOURCE_DIR) + "/text/loading-tips.txt"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) tips.push_back(line);
    ASSERT_EQ(tips.size(), 19u);
    std::set<std::string> texts, pictures;
    for (size_t i = 0; i < tips.size(); ++i) {
        SCOPED_TRACE(tips[i]);
        const std::vector<char32_t> chars = engine::decodeUtf8(tips[i]);
        // Full-width characters at 19 px over the 400 px text area; narrower ones count half.
        double width = 0;
        int cjk = 0;
        for (char32_t c : chars) {
            width += c < 0x80 ? 0.55 : 1.0;
            cjk += c >= 0x4e00 && c <= 0x9fff;
        }
        EXPECT_GE(cjk, 6) << "not a Chinese sentence";
        EXPECT_LE(width * 19, 400 * 1.35) << "drawn below 14 px";
        texts.insert(tips[i]);
        pictures.insert(readFile(assetRoot() + "/fontPNG/loading_" + std::to_string(i) + ".png"));
    }
    EXPECT_EQ(texts.size(), 19u);
    EXPECT_EQ(pictures.size(), 19u) << "two banners are the same picture";
}

// Every bullet hits with the middle half of its picture (player fire and enemy fire alike), so its
// solid body must lie inside that half: a bolt drawn beyond it would cross an enemy, or the
// fighter's core, without touching.
TEST(AssetTree, BulletBodiesLieInsideTheirHitArea) {
    std::vector<std::string> files;
    for (int t = 1; t <= 5; ++t) {
        const std::string base = "bullet/role_" + std::to_string(t);
        for (int lv = 0; lv < 4; ++lv) files.push_back(base + "_lv_" + std::to_string(lv) + ".png");
        files.push_back(base + "_wm_lv_0.png");
        if (t != 3 && t != 4) files.push_back(base + "_sec_lv_0.png");
    }
    for (int n = 1; n <= 16; ++n) files.push_back("bullet/enemy/" + std::to_string(n) + ".png");
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::Image::decodeFile(assetRoot() + "/" + file, img, error)) << error;
        int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixelAt(x, y)[3] >= 250) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0) << "no solid body";
        const double tx = std::max(2.0, 0.12 * img.width), ty = std::max(2.0, 0.12 * img.height);
        EXPECT_GE(x0, img.width / 4.0 - tx) << "body reaches left of the hit area";
        EXPECT_LE(x1 + 1, img.width * 3 / 4.0 + tx) << "body reaches right of the hit area";
        EXPECT_GE(y0, img.height / 4.0 - ty) << "body reaches above the hit area";
        EXPECT_LE(y1 + 1, img.height * 3 / 4.0 + ty) << "body reaches below the hit area";
    }
}

// What an enemy bullet's solid body (alpha 250 and up) looks like: its mean hue over the coloured
// pixels (degrees), its width over its height, and its bright core and dark rim.
struct BulletLook {
    double hue = 0, aspect = 1;
    int white = 0;   // near-white solid pixels in the middle half of the picture
    int darkRays = 0; // of eight rays out from the centre, those that cross a dark solid rim
};

BulletLook lookOf(const engine::Image& img) {
    BulletLook look;
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    double hx = 0, hy = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.pixelAt(x, y);
            if (p[3] < 250) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            const bool middle = x >= img.width / 4 && x < img.width * 3 / 4 && y >= img.height / 4 && y < img.height * 3 / 4;
            look.white += middle && lo >= 235;
            if (hi - lo < 80) continue;
            const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0, d = (hi - lo) / 255.0;
            const double h = hi == p[0] ? std::fmod((g - b) / d + 6, 6) : hi == p[1] ? (b - r) / d + 2 : (r - g) / d + 4;
            hx += std::cos(h * M_PI / 3), hy += std::sin(h * M_PI / 3);
        }
    if (x1 < 0) return look;
    look.hue = std::fmod(std::atan2(hy, hx) * 180 / M_PI + 360, 360);
    look.aspect = double(x1 - x0 + 1) / (y1 - y0 + 1);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        for (double t = 0; t < img.width; t += 0.5) {
            const int x = int(img.width / 2.0 + t * std::cos(a)), y = int(img.height / 2.0 + t * std::sin(a));
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) break;
            const std::uint8_t* p = img.pixelAt(x, y);
            if (p[3] >= 200 && std::max({p[0], p[1], p[2]}) < 110) {
                ++look.darkRays;
                break;
            }
        }
    }
    return look;
}

double hueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// An enemy bullet must read as a threat at a glance, on every background, and never pass for the
// player's own fire: a white-hot core, a dark rim all round, and where its colour is one a fighter
// fires (main gun, wingmen, missiles), a round shape, which no fighter fires.
TEST(AssetTree, EnemyBulletsLookDangerousAndUnlikeThePlayersFire) {
    std::vector<std::pair<std::string, BulletLook>> fire;
    for (int t = 1; t <= 5; ++t)
        for (const char* kind : {"_lv_0", "_lv_3", "_wm_lv_0", "_sec_lv_0"}) {
            const std::string file = "bullet/role_" + std::to_string(t) + kind + ".png";
            engine::Image img;
            std::string error;
            if (!engine::Image::decodeFile(assetRoot() + "/" + file, img, error)) continue; // not every fighter fires missiles
            fire.push_back({file, lookOf(img)});
        }
    ASSERT_GE(fire.size(), 15u);
    for (int n = 1; n <= 16; ++n) {
        const std::string file = "bullet/enemy/" + std::to_string(n) + ".png";
        SCOPED_TRACE(file);
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::Image::decodeFile(assetRoot() + "/" + file, img, error)) << error;
        const BulletLook look = lookOf(img);
        EXPECT_GE(look.white, 12) << "no white-hot core";
        EXPECT_EQ(look.darkRays, 8) << "no dark rim all round";
        const bool round = look.aspect > 0.8 && look.aspect < 1.25;
        for (const auto& [shot, theirs] : fire)
            EXPECT_TRUE(round || hueDistance(look.hue, theirs.hue) >= 20)
                << "an elongated bullet of hue " << look.hue << " passes for " << shot << " (hue " << theirs.hue << ")";
    }
}

// The mech upgrade screen lays a weapon group's frame over the weapon's picture: a frame with a
// tinted centre washes the weapon out.
TEST(AssetTree, WeaponFramesHaveClearCentres) {
    std::vector<std::string> files = {"jjsj/wupk_p1.png"};
    for (auto [name, count] : {std::pair{"ls", 2}, {"lans", 3}, {"zs", 4}, {"cs", 6}})
        for (int i = 1; i <= count; ++i) files.push_back("jjsj/wupk_" + std::string(name) + std::to_string(i) + ".png");
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::Image::decodeFile(assetRoot() + "/" + file, img, error)) << error;
        int covered = 0;
        for (int y = img.height / 5; y < img.height * 4 / 5; ++y)
            for (int x = img.width / 5; x < img.width * 4 / 5; ++x) covered += img.pixelAt(x, y)[3] > 16;
        EXPECT_EQ(covered, 0) << "the frame covers the middle of the weapon";
    }
}

// Gems loop their ten frames at 60 a second: the outline stays (only light moves), or the gem
// strobes six times a second.
TEST(AssetTree, GemFramesKeepTheirOutline) {
    for (const char* colour : {"blue", "golden", "green", "red"}) {
        int fewest = 1 << 30, most = 0;
        for (int f = 0; f <= 9; ++f) {
            SCOPED_TRACE(std::string(colour) + " frame " + std::to_string(f));
            engine::Image img;
            std::string error;
            ASSERT_TRUE(engine::Image::decodeFile(assetRoot() + "/drop/" + colour + "/" + std::to_string(f) + ".png", img, error));
            int solid = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) solid += img.pixelAt(x, y)[3] > 200;
            fewest = std::min(fewest, solid);
            most = std::max(most, solid);
        }
        EXPECT_GE(fewest, most * 0.85) << colour << ": the gem's outline changes from frame to frame";
    }
}
