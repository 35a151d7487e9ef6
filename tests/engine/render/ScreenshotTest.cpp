#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

Image filled(int w, int h, Color4B left, Color4B right)
{
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = x < w / 2 ? left : right;
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return image;
}

struct Probe {
    const char* what;
    Vec2 design;   // where to look, in design points
    Color4B want;
};

// The design area (480 × 800) in a 300 × 400 target: scale 0.5, letterboxed 30 px left and right.
Vec2 toPixel(Vec2 design) { return {30.0f + design.x * 0.5f, (800.0f - design.y) * 0.5f}; }

// Both ways the software target draws a sprite: one rotated blit, or two textured triangles.
class ScreenshotTest : public ::testing::TestWithParam<bool> {};

TEST_P(ScreenshotTest, RotatedMirroredHalfTransparentSpritesLandWhereTheyShould)
{
    HeadlessEngine engine;
    Scene* scene = Scene::create();
    engine.runScene(scene);

    const Color4B grey{64, 64, 64, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    Sprite* background = Sprite::createWithTexture(Texture::createWithImage(filled(480, 800, grey, grey)));
    background->setAnchorPoint({0, 0});
    scene->addChild(background, -1);

    // 40 × 20, red on the left, blue on the right.
    Texture* flag = Texture::createWithImage(filled(40, 20, red, blue));
    // Turned a quarter clockwise (its left end now points up), then mirrored inside its box and
    // half transparent: blue on top, red below, both blended with the grey.
    Sprite* turned = Sprite::createWithTexture(flag);
    turned->setPosition(120, 600);
    turned->setRotation(90);
    turned->setFlippedX(true);
    turned->setOpacity(128);
    scene->addChild(turned);
    // Mirrored the way the game mirrors bullets: a Y rotation skew of 180.
    Sprite* mirrored = Sprite::createWithTexture(flag);
    mirrored->setPosition(360, 200);
    mirrored->setRotationSkewY(180);
    scene->addChild(mirrored);

    auto target = OffscreenRenderer::create(300, 400);
    ASSERT_NE(target, nullptr);
    target->getRenderer().setRectangleBlits(GetParam());
    target->renderRunningScene();
    const std::string png =
        ::testing::TempDir() + (GetParam() ? "screenshot_test_blits.png" : "screenshot_test_triangles.png");
    EXPECT_TRUE(target->savePng(png));
    std::printf("screenshot: %s\n", png.c_str());
    const Image shot = target->readPixels();
    ASSERT_EQ(shot.width, 300);
    ASSERT_EQ(shot.height, 400);

    const Color4B halfBlue{32, 32, 160, 255}, halfRed{160, 32, 32, 255}, black{0, 0, 0, 255};
    const Probe probes[] = {
        {"turned, upper half", {120, 612}, halfBlue},
        {"turned, lower half", {120, 588}, halfRed},
        {"beside the turned sprite", {140, 600}, grey},
        {"above the turned sprite", {120, 625}, grey},
        {"mirrored, left half", {350, 200}, blue},
        {"mirrored, right half", {370, 200}, red},
        {"below the mirrored sprite", {360, 185}, grey},
        {"left border", {-40, 400}, black},
        {"right border", {520, 400}, black},
    };
    for (const Probe& probe : probes) {
        const Vec2 p = toPixel(probe.design);
        const std::uint8_t* px = shot.pixelAt(int(p.x), int(p.y));
        const int got[3] = {px[0], px[1], px[2]};
        const int want[3] = {probe.want.r, probe.want.g, probe.want.b};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 8) << probe.what << " channel " << c << " at pixel " << p.x << "," << p.y;
    }
}

// A picture taken with no window steps far faster than pictures load: each step waits for them, so
// a scene sees its pictures arrive as it would in a window.
TEST(OffscreenSteps, EachStepComesOnceThePicturesBeingLoadedAreIn)
{
    HeadlessEngine engine;
    engine.runScene(Scene::create());
    char folder[] = "/tmp/ng-steps-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/picture.png";
    auto target = OffscreenRenderer::create(64, 64);
    ASSERT_TRUE(target && target->savePng(path));

    int loaded = 0;
    TextureCache::getInstance().addImageAsync(path, [&](Texture* texture) { loaded += texture != nullptr; });
    OffscreenRenderer::stepRunningScene(1);
    EXPECT_EQ(loaded, 1);
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(DrawPaths, ScreenshotTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Blits" : "Triangles"; });

} // namespace
