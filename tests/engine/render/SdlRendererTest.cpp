/*
 * Draws small scenes and raw triangles into offscreen targets and checks the renderer by its frame
 * counters and by single pixels read back. Textures are made in memory from one colour, so a probe
 * needs to look at one channel only. Each target brings its own renderer, while textures and nodes
 * belong to the test and may outlive it; raw triangles go between beginFrame and endFrame.
 */
#include "engine/media/Sprite.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Texture* solidTexture(int w, int h, Color4B c)
{
    Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    return Texture::createWithImage(image);
}

TEST(SdlRendererTest, BatchesRunsOfOneTextureAndBreaksOnChange)
{
    HeadlessEngine engine;
    Node* root = Node::create();
    Texture* a = solidTexture(4, 4, {255, 0, 0, 255});
    Texture* b = solidTexture(4, 4, {0, 255, 0, 255});
    // a a a b a (additive) a: runs a×3, b, a additive, a → 4 draw calls, 6 quads.
    Texture* order[] = {a, a, a, b, a, a};
    // The sprites stand side by side in child order, so a batch can grow only while both texture
    // and blend mode stay the same. Sprite 4 shares its texture with sprite 5 and is split from it
    // by the blend mode alone.
    for (int i = 0; i < 6; ++i) {
        Sprite* sprite = Sprite::createWithTexture(order[i]);
        sprite->setPosition(20.0f + 10 * i, 20);
        if (i == 4) sprite->setBlendMode(BlendMode::Additive);
        root->addChild(sprite);
    }
    auto target = OffscreenRenderer::create(48, 80);
    ASSERT_NE(target, nullptr);
    // With rectangle blits off each sprite goes out as two triangles, which gives the 12 counted
    // below for 6 sprites.
    target->getRenderer().setRectangleBlits(false);
    target->render(*root);
    EXPECT_EQ(target->getRenderer().getFrameStats().drawCalls, 4u);
    EXPECT_EQ(target->getRenderer().getFrameStats().triangles, 12u);
}

TEST(SdlRendererTest, TexturesOutliveTheirRendererAndUploadAgainForANewOne)
{
    HeadlessEngine engine;
    RefPtr<Node> root = Node::create();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(480, 800, {0, 0, 255, 255}));
    sprite->setAnchorPoint({0, 0});
    root->addChild(sprite);
    // The target dies at the end of each round while root keeps the sprite and its texture alive.
    // Round 1 therefore meets a texture last used by a destroyed renderer and must still show
    // blue.
    for (int round = 0; round < 2; ++round) {
        auto target = OffscreenRenderer::create(48, 80);
        ASSERT_NE(target, nullptr);
        target->render(*root);
        const Image shot = target->readPixels();
        EXPECT_EQ(shot.pixelAt(24, 40)[2], 255) << "round " << round;
    }
    // The texture, with a handle from a renderer that is gone, is released after it: no crash.
}

TEST(SdlRendererTest, TextureCoordinatesOutsideTheUnitRangeAreClampedNotDropped)
{
    HeadlessEngine engine;
    auto target = OffscreenRenderer::create(48, 80);
    ASSERT_NE(target, nullptr);
    RefPtr<Texture> texture = solidTexture(2, 2, {255, 255, 255, 255});
    const Color4B white{255, 255, 255, 255};
    // Two triangles cover the whole 480 × 800 design area. Their texture coordinates lie 0.0001
    // outside 0 to 1, as rounding may leave them; if such triangles were dropped, the centre pixel
    // would not turn white.
    const Vertex quad[6] = {
        {{0, 0}, {-0.0001f, 1.0001f}, white},   {{480, 0}, {1.0001f, 1.0001f}, white},
        {{0, 800}, {-0.0001f, -0.0001f}, white}, {{0, 800}, {-0.0001f, -0.0001f}, white},
        {{480, 0}, {1.0001f, 1.0001f}, white},  {{480, 800}, {1.0001f, -0.0001f}, white},
    };
    target->getRenderer().beginFrame();
    target->getRenderer().drawTriangles(texture.get(), quad, 6, BlendMode::Alpha);
    target->getRenderer().endFrame();
    EXPECT_EQ(target->readPixels().pixelAt(24, 40)[0], 255);
}

TEST(SdlRendererTest, SkewedQuadsAndLooseTrianglesAreStillDrawnAsTriangles)
{
    HeadlessEngine engine;
    auto target = OffscreenRenderer::create(480, 800);
    ASSERT_NE(target, nullptr);
    RefPtr<Texture> texture = solidTexture(2, 2, {255, 255, 255, 255});
    const Color4B green{0, 255, 0, 255};
    // One triangle: the lower-left half of the design area.
    const Vertex triangle[3] = {{{0, 0}, {0, 1}, green}, {{480, 0}, {1, 1}, green}, {{0, 800}, {0, 0}, green}};
    target->getRenderer().beginFrame();
    target->getRenderer().drawTriangles(texture.get(), triangle, 3, BlendMode::Alpha);
    target->getRenderer().endFrame();
    const Image shot = target->readPixels();
    // The target has one pixel per design point with y turned over. Pixel (100, 700) is design
    // (100, 100), where 100/480 + 100/800 is about 0.33, below 1 and so inside; pixel (400, 100)
    // is design (400, 700), about 1.71 and outside.
    EXPECT_EQ(shot.pixelAt(100, 700)[1], 255) << "inside (pixel rows run top-down)";
    EXPECT_EQ(shot.pixelAt(400, 100)[1], 0) << "outside";
}

} // namespace
