/*
 * Takes particle effects from their description to their picture: parsing property lists,
 * unpacking embedded images, and running emitters frame by frame in a headless scene. Small
 * helpers build the documents and pack data the way such files carry it, so a test knows both the
 * input and the expected result. Movement is judged by visiting a system with a recording renderer
 * and reading the centres of the quads it drew. Where scatter or lifetimes vary, restarting the
 * seeds before a run makes it repeatable, so two runs can be compared exactly.
 */
#include "engine/core/RefPtr.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/particle/EmbeddedData.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessSceneTest.h"
#include "engine/testing/RecordingRenderer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

// Puts the entries into the top dictionary unescaped, so callers must pass well-formed key and
// value markup.
std::string plist(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           entries + "</dict></plist>";
}

// std::to_string writes six decimals, so even whole numbers arrive as text like 1.000000 and the
// parser has to accept them for integer settings.
std::string key(const char* name, double value)
{
    return std::string("<key>") + name + "</key><real>" + std::to_string(value) + "</real>";
}

// A short burst: 0.1 s of emission, particles living 0.3 s.
std::string burst(const std::string& extra = "")
{
    return plist(key("maxParticles", 20) + key("duration", 0.1) + key("particleLifespan", 0.3) +
                 key("emitterType", 0) + key("speed", 100) + key("angle", 90) + key("startParticleSize", 8) +
                 key("finishParticleSize", 2) + key("startColorAlpha", 1) + key("finishColorAlpha", 0) +
                 "<key>textureFileName</key><string>spark.png</string>" + extra);
}

std::string gzip(const std::string& data)
{
    z_stream s{};
    // A window of 15 bits is zlib's largest; adding 16 asks for a gzip header and trailer in place
    // of the zlib ones.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked for after the stream is set up, so it reflects these settings. With that
    // much room, a single deflate call with Z_FINISH can complete the stream.
    std::string out(deflateBound(&s, uLong(data.size())) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the buffer from its worst-case size to the bytes really written; total_out is read
    // before deflateEnd releases the stream.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Encodes three bytes as four characters and pads the tail with '='. A lone "a" (0x61) gives n =
// 0x610000, whose top two groups are 24 and 16, hence "YQ==".
std::string base64(const std::string& data)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // The cast to an unsigned byte matters: a char of 0x80 or more could otherwise be negative
        // and smear ones over the higher bits.
        unsigned n = unsigned(std::uint8_t(data[i])) << 16;
        if (i + 1 < data.size()) n |= unsigned(std::uint8_t(data[i + 1])) << 8;
        if (i + 2 < data.size()) n |= unsigned(std::uint8_t(data[i + 2]));
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? alphabet[n & 63] : '=';
        // Fifteen groups make 60 characters and the line break makes 61. The next line ends at
        // size 121, where 121 % 61 is 60 again.
        if (out.size() % 61 == 60) out += '\n';   // files wrap their data
    }
    return out;
}

// Provides the spark.png that the burst documents name, so their systems find a picture. A failed
// assertion inside the write helper is recorded but ends only the helper, not the test that called
// it.
class ParticleTest : public HeadlessSceneTest {
protected:
    void SetUp() override { ASSERT_TRUE(assets.writePicture("spark.png", 8, 8)); }
    void write(const std::string& name, const std::string& text) { ASSERT_TRUE(assets.write(name, text)); }
};

TEST(ParticleConfig, ReadsTheDesignerKeys)
{
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(ParticleConfig::parse(
        plist(key("emitterType", 1) + key("maxParticles", 50) + key("duration", -1) + key("particleLifespan", 1.5) +
              key("particleLifespanVariance", 0.5) + key("maxRadius", 80) + key("minRadius", 10) +
              key("rotatePerSecond", 90) + key("startColorRed", 0.25) + key("finishColorGreen", 0.75) +
              key("gravityx", 3) + key("gravityy", -9) + key("radialAcceleration", 4) +
              key("tangentialAccelVariance", 2) + "<key>blendFuncSource</key><integer>770</integer>" +
              "<key>blendFuncDestination</key><integer>1</integer>" +
              "<key>textureFileName</key><string>fire.png</string><key>rotationIsDir</key><true/>"),
        c, error))
        << error;
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    EXPECT_EQ(c.maxParticles, 50);
    // A negative duration is kept as it is; it marks an emitter that does not stop by itself.
    EXPECT_LT(c.duration, 0);
    EXPECT_FLOAT_EQ(c.life, 1.5f);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.5f);
    // The larger radius key fills the start and the smaller one the end, so particles travel
    // inwards.
    EXPECT_FLOAT_EQ(c.startRadius, 80);
    EXPECT_FLOAT_EQ(c.endRadius, 10);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(c.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(c.endColor.g, 0.75f);
    EXPECT_EQ(c.gravity, Vec2(3, -9));
    EXPECT_FLOAT_EQ(c.radialAccel, 4);
    EXPECT_FLOAT_EQ(c.tangentialAccelVar, 2);
    EXPECT_EQ(c.blendDestination, 1);
    EXPECT_EQ(blendModeForFactors(c.blendSource, c.blendDestination), BlendMode::Additive);
    EXPECT_EQ(c.textureFileName, "fire.png");
    EXPECT_TRUE(c.rotationIsDir);
    // No key sets the rate. It follows from the maximum and the mean life: 50 particles over 1.5 s
    // is about 33.3 a second, enough to replace particles as they die.
    EXPECT_FLOAT_EQ(c.emissionRate, 50 / 1.5f);

    // A document must be readable XML with a dictionary on top, and must give both a positive
    // particle count and a lifespan; each case breaks one of these.
    const std::pair<const char*, std::string> broken[] = {
        {"not XML", "<plist><dict>"},
        {"no dictionary", "<plist version=\"1.0\"><array/></plist>"},
        {"no particles", plist(key("maxParticles", 0) + key("particleLifespan", 1))},
        {"no life", plist(key("maxParticles", 10))},
    };
    for (const auto& [name, text] : broken) {
        ParticleConfig out;
        EXPECT_FALSE(ParticleConfig::parse(text, out, error)) << name;
    }
}

// Type and blend keys are whole numbers; a value no int can hold (or a fraction) keeps the default
// rather than being cast out of range.
TEST(ParticleConfig, WholeNumberKeysOutOfRangeKeepTheirDefaults)
{
    // These two keys are the least a description needs to be accepted, so the outcome depends on
    // the raw keys alone.
    const std::string base = key("maxParticles", 10) + key("particleLifespan", 1);
    // Passes the number's text through untouched, because key() would rewrite 7.7e24 in fixed
    // notation.
    auto raw = [](const char* name, const char* value) {
        return std::string("<key>") + name + "</key><real>" + value + "</real>";
    };
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(ParticleConfig::parse(plist(base + raw("emitterType", "7.7e24") + raw("positionType", "-3e30") +
                                            raw("blendFuncSource", "1e20") + raw("blendFuncDestination", "1.5")),
                                      c, error))
        << error;
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_EQ(c.positionType, ParticlePositionType::Free);
    EXPECT_EQ(c.blendSource, 770);
    EXPECT_EQ(c.blendDestination, 771);

    ASSERT_TRUE(ParticleConfig::parse(plist(base + raw("emitterType", "1") + raw("positionType", "2.0")), c, error));
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    // "2.0" counts as a whole number despite its decimal point; only a real fraction such as 1.5
    // above is turned down.
    EXPECT_EQ(c.positionType, ParticlePositionType::Grouped);
}

TEST(EmbeddedData, DecodesBase64GzipAndRefusesCorruptOrOversizedData)
{
    // Repetitive data packs far below 5000 bytes, so the limit of 1000 used below can only be
    // exceeded by the output, not by the input.
    const std::string payload(5000, 'x');
    std::string decoded, inflated;
    ASSERT_TRUE(decodeBase64(base64(gzip(payload)), decoded));
    ASSERT_TRUE(inflateIfCompressed(decoded, inflated));
    EXPECT_EQ(inflated, payload);
    EXPECT_FALSE(inflateIfCompressed(decoded, inflated, 1000));          // would grow past the limit
    // A gzip header takes 10 bytes, so 12 leave the start of the compressed data without its end.
    EXPECT_FALSE(inflateIfCompressed(decoded.substr(0, 12), inflated));  // truncated stream
    EXPECT_FALSE(decodeBase64("ab$d", decoded));
    ASSERT_TRUE(inflateIfCompressed("plain bytes", inflated));            // stored uncompressed
    EXPECT_EQ(inflated, "plain bytes");
}

TEST_F(ParticleTest, AFinishedOneShotRemovesItselfAndAnEndlessOneKeepsGoing)
{
    write("burst.plist", burst());
    // The reference keeps the system alive after the scene lets go of it, so its parent can still
    // be read below.
    RefPtr<ParticleSystemQuad> shot = ParticleSystemQuad::create("burst.plist");
    ASSERT_TRUE(shot);
    ASSERT_NE(shot->getTexture(), nullptr);
    shot->setAutoRemoveOnFinish(true);
    scene->addChild(shot.get(), 99);
    RefPtr<ParticleSystemQuad> kept = ParticleSystemQuad::create("burst.plist");
    scene->addChild(kept.get());

    engine.step(3);
    EXPECT_GT(shot->getParticleCount(), 0u);
    int steps = 0;
    ASSERT_TRUE(engine.stepUntil([&] { return shot->getParent() == nullptr; }, 120, &steps));
    // Emission ends after 0.1 s and the last particle dies 0.3 s later.
    EXPECT_GE(steps + 3, 23);
    // 0.1 s of emission plus 0.3 s of life is 0.4 s, or 24 frames at 60 a second. The 3 steps
    // taken before the counting began are added back, and the bounds leave room for rounding to
    // whole frames.
    EXPECT_LE(steps + 3, 26);
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->getParent(), scene);   // no auto-remove: stays, finished

    write("endless.plist", plist(key("maxParticles", 10) + key("duration", -1) + key("particleLifespan", 0.2)));
    RefPtr<ParticleSystemQuad> endless = ParticleSystemQuad::create("endless.plist");
    endless->setAutoRemoveOnFinish(true);
    scene->addChild(endless.get());
    // 300 steps are 5 s, or 25 lifetimes of 0.2 s, so the emitter has had to replace its particles
    // many times over.
    engine.step(300);
    EXPECT_TRUE(endless->isActive());
    EXPECT_EQ(endless->getParent(), scene);
    EXPECT_LE(endless->getParticleCount(), 10u);
    endless->stopSystem();
    // Stopping ends emission only. Particles already out live up to 0.2 s, about 12 frames, and
    // then the automatic removal takes effect.
    engine.step(30);
    EXPECT_EQ(endless->getParent(), nullptr);
}

TEST_F(ParticleTest, EmbeddedPictureIsUsedWhenTheNamedOneIsMissing)
{
    Image image;
    // 4 by 6 differs from the 8 by 8 spark.png and is not square, so the size alone tells which
    // picture was used and whether its sides were swapped.
    image.width = 4;
    image.height = 6;
    image.pixels.assign(4 * 6 * 4, 200);
    ASSERT_TRUE(image.savePng(assets.pathOf("embedded-source.png")));
    std::ifstream in(assets.pathOf("embedded-source.png"), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write("embedded.plist",
          plist(key("maxParticles", 5) + key("particleLifespan", 1) +
                "<key>textureFileName</key><string>gone.png</string><key>textureImageData</key><string>" +
                base64(gzip(png)) + "</string>"));
    ParticleSystemQuad* system = ParticleSystemQuad::create("embedded.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 6);

    // There is no file name to fall back on here, and '!' is not a base64 character, so the system
    // ends up without any picture.
    write("corrupt.plist", plist(key("maxParticles", 5) + key("particleLifespan", 1) +
                                 "<key>textureImageData</key><string>H4sI!!!!</string>"));
    ParticleSystemQuad* corrupt = ParticleSystemQuad::create("corrupt.plist");
    ASSERT_NE(corrupt, nullptr);   // still a system, drawn without a picture
    EXPECT_EQ(corrupt->getTexture(), nullptr);
    EXPECT_TRUE(engine.logContains("corrupt.plist"));
    // A missing description yields no system at all, unlike a missing or damaged picture.
    EXPECT_EQ(ParticleSystemQuad::create("missing.plist"), nullptr);
}

TEST_F(ParticleTest, GravityAndRadialEmittersMoveTheirParticlesAsConfigured)
{
    Texture* spark = TextureCache::getInstance().addImage("spark.png");
    struct Case {
        const char* name;
        ParticleConfig config;
        std::function<void(const Vec2& offset)> check;
    };
    ParticleConfig falling;
    falling.maxParticles = 10;
    falling.life = 5;
    falling.startSize = 4;
    falling.gravity = {0, -100};
    falling.emissionRate = 1000;   // all ten in the first step
    ParticleConfig circling;
    circling.mode = EmitterMode::Radius;
    circling.maxParticles = 10;
    circling.life = 5;
    circling.startSize = 4;
    // With equal start and end radii the distance to the centre stays constant, and only the
    // rotation moves the particles.
    circling.startRadius = circling.endRadius = 50;
    circling.rotatePerSecond = 90;
    // A variance of 180 degrees either way spreads the particles over the whole circle.
    circling.angleVar = 180;
    circling.emissionRate = 1000;
    const Case cases[] = {
        // After one second of gravity from rest: about half of g below the emitter.
        {"gravity", falling, [](const Vec2& d) { EXPECT_NEAR(d.x, 0, 0.01); EXPECT_NEAR(d.y, -50, 3); }},
        // Radius mode keeps every particle on its circle.
        {"radius", circling, [](const Vec2& d) { EXPECT_NEAR(d.length(), 50, 0.05); }},
    };
    for (const Case& c : cases) {
        RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithConfig(c.config, spark);
        system->setPosition(200, 300);
        scene->addChild(system.get());
        // One step to emit and sixty to move make about one second. Under gravity of -100 from
        // rest that is a fall of 0.5 * 100 * 1 * 1 = 50; the tolerance of 3 absorbs the error of
        // adding up frames.
        engine.step(61);
        RecordingRenderer recorder;
        system->visit(recorder, AffineTransform::identity());
        const std::vector<Vec2> centres = recorder.quadCentres();
        ASSERT_EQ(centres.size(), 10u) << c.name;
        // The recorded centres include the system's own position, so it is subtracted to leave the
        // offset from the emitter.
        for (const Vec2& centre : centres) c.check(centre - Vec2(200, 300));
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, ParticlesLeaveTheGamesRandomSequenceAlone)
{
    write("burst.plist", burst());
    srand48(42);
    // Notes the first number that follows seed 42, then seeds again. A single draw from this
    // shared generator by the particles would shift the sequence and change the number read at the
    // end.
    long expected = lrand48();
    srand48(42);
    scene->addChild(ParticleSystemQuad::create("burst.plist"));
    engine.step(10);
    EXPECT_EQ(lrand48(), expected);
}


// Systems made after restartSeeds scatter their particles as the same systems did after the last
// restart, however many systems came between.
TEST_F(ParticleTest, RestartedSeedsScatterTheSameParticlesAgain)
{
    Texture* spark = TextureCache::getInstance().addImage("spark.png");
    ParticleConfig config;
    config.maxParticles = 10;
    config.life = 5;
    config.startSize = 4;
    config.speed = 80;
    config.speedVar = 60;
    config.angleVar = 180;
    config.emissionRate = 1000;
    // Builds a new system on each call and returns where its ten particles stand after half a
    // second. Speed and angle both vary, so the positions reveal which random numbers were drawn.
    auto scatter = [&] {
        RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithConfig(config, spark);
        scene->addChild(system.get());
        engine.step(30);
        RecordingRenderer recorder;
        system->visit(recorder, AffineTransform::identity());
        system->removeFromParent();
        return recorder.quadCentres();
    };
    ParticleSystemQuad::restartSeeds();
    const std::vector<Vec2> first = scatter();
    ASSERT_EQ(first.size(), 10u);
    // This call follows the first without a restart, so its system gets other numbers; the restart
    // below must undo exactly that.
    EXPECT_NE(scatter(), first) << "two systems in a row share their particles";
    ParticleSystemQuad::restartSeeds();
    EXPECT_EQ(scatter(), first);
}

// A run nobody watches keeps each system's particle count, frame by frame, and so the frame it
// ends on, whatever the emitter draws for its particles; only the picture is left out.
TEST_F(ParticleTest, ASimulationOnlyRunAgesParticlesAsADrawnOne)
{
    Texture* spark = TextureCache::getInstance().addImage("spark.png");
    ParticleConfig gravity;
    gravity.maxParticles = 40;
    gravity.duration = 0.5f;
    gravity.life = 0.3f;
    // Lives then range over about 0.05 to 0.55 s, so the count per frame depends on the numbers
    // drawn and would show any shift in their order.
    gravity.lifeVar = 0.25f;   // lives drawn from the system's numbers
    gravity.emissionRate = 120;
    gravity.startSize = 4;
    gravity.endSize = 2;
    gravity.speed = 50;
    ParticleConfig unsized = gravity;
    unsized.endSize = -1.0f;   // one number fewer per particle
    ParticleConfig circling = gravity;
    circling.mode = EmitterMode::Radius;
    circling.startRadius = 20;
    circling.endRadius = 40;
    ParticleConfig steadyRadius = circling;
    steadyRadius.endRadius = -1.0f;
    const struct {
        const char* name;
        const ParticleConfig& config;
    } cases[] = {{"gravity", gravity}, {"no end size", unsized}, {"radius", circling}, {"steady radius", steadyRadius}};
    // Plays one system to its end and returns its particle count after each step. The length of
    // the result is therefore the frame on which the system removed itself, or 300 if it did not.
    auto counts = [&](const ParticleConfig& config, bool simulationOnly) {
        engine::Director::getInstance()->setSimulationOnly(simulationOnly);
        // Both runs of a configuration must draw the same numbers, or their lives would differ for
        // reasons unrelated to drawing.
        ParticleSystemQuad::restartSeeds();
        RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithConfig(config, spark);
        system->setAutoRemoveOnFinish(true);
        scene->addChild(system.get());
        std::vector<std::size_t> seen;
        for (int i = 0; i < 300 && system->getParent(); ++i) {
            engine.step();
            seen.push_back(system->getParticleCount());
        }
        // The director is shared, so the setting is switched back before the next run or test.
        engine::Director::getInstance()->setSimulationOnly(false);
        return seen;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::size_t> drawn = counts(c.config, false);
        // Emission alone lasts 0.5 s, or 30 frames, and the longest life adds about 33 more, so an
        // ordinary run ends near frame 63 at the latest.
        ASSERT_GT(drawn.size(), 30u);
        ASSERT_LT(drawn.size(), 300u);   // it ended
        // Comparing the whole vectors checks the count on each frame and the final frame together.
        EXPECT_EQ(counts(c.config, true), drawn);
    }
}

} // namespace
