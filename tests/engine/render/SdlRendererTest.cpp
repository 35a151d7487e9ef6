/*
 * Draws small scenes and hand-made triangles into offscreen targets, then checks the renderer's
 * counters and the pixels read back. Solid textures serve where one known colour is enough; the
 * patterned ones serve where a shift of one pixel must show. The sprite cache is tested by
 * comparing a renderer that uses it with one that has it switched off, over the same node tree. A
 * sprite gets its cached copy only on the second frame that draws it, so these tests render
 * several frames before they look. The design area is 480 × 800, so a 48 × 80 target shows it at a
 * tenth of its size.
 */
#include "engine/media/Sprite.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
    // The 4-point sprites stand 10 points apart, so none overlap and only texture and blend mode
    // can split a batch.
    for (int i = 0; i < 6; ++i) {
        Sprite* sprite = Sprite::createWithTexture(order[i]);
        sprite->setPosition(20.0f + 10 * i, 20);
        if (i == 4) sprite->setBlendMode(BlendMode::Additive);
        root->addChild(sprite);
    }
    auto target = OffscreenRenderer::create(48, 80);
    ASSERT_NE(target, nullptr);
    // With blits on, an upright sprite need not arrive as triangles; turning them off makes the
    // expected 6 × 2 = 12 triangles hold.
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
    // The target, and its renderer with it, ends with each round while root keeps the sprite and
    // its texture. Round 1 therefore meets a texture that was already uploaded for a renderer that
    // no longer exists.
    for (int round = 0; round < 2; ++round) {
        auto target = OffscreenRenderer::create(48, 80);
        ASSERT_NE(target, nullptr);
        target->render(*root);
        const Image shot = target->readPixels();
        // The sprite covers the whole design area, so the middle pixel is blue only if the upload
        // worked in this round.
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
    // Two triangles covering the design area, with coordinates 0.0001 beyond 0 and 1 on each side,
    // the sort of excess that rounding leaves. Design y runs up while v runs down the picture, so
    // y = 0 carries v near 1.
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
    // At scale 1, pixel (100, 700) is design point (100, 100): 100/480 + 100/800 is about 0.33,
    // below 1 and so inside the slanted edge. Pixel (400, 100) is (400, 700), which gives about
    // 1.71 and lies outside. A triangle widened to its bounding rectangle would fail the second
    // check.
    EXPECT_EQ(shot.pixelAt(100, 700)[1], 255) << "inside (pixel rows run top-down)";
    EXPECT_EQ(shot.pixelAt(400, 100)[1], 0) << "outside";
}

// A picture with something different in every pixel: hue across, alpha down, a transparent rim.
Texture* patternTexture(int w, int h, int seed)
{
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Red climbs from 0 to 255 across the width, green and blue wrap at 256, and the seed
            // shifts both so that textures differ. Alpha falls with y from 255 towards 95. The
            // max(1, …) keeps a picture one pixel wide or high from dividing by zero.
            image.pixels.insert(image.pixels.end(),
                                {std::uint8_t(x * 255 / std::max(1, w - 1)), std::uint8_t((y * 37 + seed * 50) & 255),
                                 std::uint8_t((x * y + seed * 90) & 255),
                                 std::uint8_t(rim ? 0 : 255 - (y * 160 / std::max(1, h - 1)))});
        }
    return Texture::createWithImage(image);
}

// The settings of one sprite, applied one for one by turnedScene. Position is in design points and
// rotation in degrees, clockwise when positive.
struct TurnCase {
    Vec2 position;
    float rotation;
    float scaleX, scaleY;
    bool flipX, flipY;
    Color3B tint;
    std::uint8_t opacity;
    BlendMode blend;
};

// Sprites turned or mirrored (some scaled too), tinted and half off each edge.
const std::vector<TurnCase> kTurned = {
        {{100, 700}, 17.3f, 1, 1, false, false, {255, 255, 255}, 255, BlendMode::Alpha},
        {{240, 400}, 90, 1, 1, true, false, {255, 255, 255}, 255, BlendMode::Alpha},
        {{380, 650}, -45, 1.5f, 1.5f, false, true, {255, 128, 64}, 200, BlendMode::Alpha},
        {{60, 200}, 180, 0.5f, 0.75f, false, false, {255, 255, 255}, 128, BlendMode::Additive},
        {{300, 120}, 271.5f, 2, 2, true, true, {255, 255, 255}, 255, BlendMode::Alpha},
        {{5, 400}, 33.3f, 1, 1, false, false, {200, 255, 200}, 255, BlendMode::Alpha},     // past the left edge
        {{478, 300}, 123.4f, 1.2f, 1, false, false, {255, 255, 255}, 255, BlendMode::Additive},   // the right
        {{200, 798}, -10, 1, 1, true, false, {255, 255, 255}, 255, BlendMode::Alpha},      // the top
        {{420, 3}, 200, 1, 1, false, false, {255, 255, 255}, 90, BlendMode::Alpha},        // the bottom
        {{150, 500}, 0, 1, 1, true, false, {255, 255, 255}, 255, BlendMode::Alpha},        // mirrored only
        {{330, 520}, 0.015f, 1, 1, false, false, {255, 255, 255}, 255, BlendMode::Alpha},  // barely turned
};

// Sprites scaled, neither turned nor mirrored.
const std::vector<TurnCase> kScaled = {
        {{240, 250}, 0, 0.67f, 0.67f, false, false, {255, 255, 255}, 255, BlendMode::Alpha},
        {{100, 330}, 0, 1.37f, 0.8f, false, false, {255, 200, 255}, 180, BlendMode::Additive},
        {{400, 450}, 0, 2.5f, 2.5f, false, false, {255, 255, 255}, 255, BlendMode::Alpha},
        {{470, 790}, 0, 1.5f, 1.5f, false, false, {255, 255, 255}, 255, BlendMode::Alpha},   // over a corner
};

// The cases over a background.
RefPtr<Node> turnedScene(const std::vector<RefPtr<Texture>>& textures, const std::vector<TurnCase>& cases)
{
    RefPtr<Node> root = Node::create();
    Sprite* background = Sprite::createWithTexture(textures[0].get());
    background->setAnchorPoint({0, 0});
    // Stretches the background to exactly 480 × 800; the 48 × 80 pattern is scaled by 10 both
    // ways. Being scaled, it takes a cache entry too, hence the "+ 1" in the counts below.
    background->setScale(480.0f / textures[0]->getPixelsWide(), 800.0f / textures[0]->getPixelsHigh());
    root->addChild(background);
    int i = 0;
    for (const TurnCase& c : cases) {
        // Texture 0 is kept for the background and the cases cycle through the others: with four
        // textures, cases 0, 1, 2, 3 take 1, 2, 3, 1. At least two textures are needed, or the
        // remainder divides by zero.
        Sprite* sprite = Sprite::createWithTexture(textures[1 + i++ % (textures.size() - 1)].get());
        sprite->setPosition(c.position);
        sprite->setRotation(c.rotation);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->setBlendMode(c.blend);
        root->addChild(sprite);
    }
    return root;
}

// Counts pixels whose red, green or blue differ at all, with no tolerance; alpha is not compared.
// Both images must have the same size, because b is indexed by the length of a.
int differingPixels(const Image& a, const Image& b)
{
    int differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4)
        differ += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2];
    return differ;
}

// The first is the background of turnedScene. The 31 × 17 and 9 × 64 ones have odd sides, so their
// middle falls on half a pixel, where a rounding difference between two ways of drawing is
// likeliest to show.
std::vector<RefPtr<Texture>> patternTextures()
{
    return {patternTexture(48, 80, 0), patternTexture(31, 17, 1), patternTexture(24, 40, 2), patternTexture(9, 64, 3)};
}

TEST(SdlRendererTest, CachedSpritesPutDownTheSamePixelsAsDrawingThemEachTime)
{
    HeadlessEngine engine;
    const std::pair<const char*, const std::vector<TurnCase>*> cases[] = {{"turned", &kTurned}, {"scaled", &kScaled}};
    for (const auto& [what, sprites] : cases) {
        std::vector<RefPtr<Texture>> textures = patternTextures();
        RefPtr<Node> root = turnedScene(textures, *sprites);
        auto cached = OffscreenRenderer::create(480, 800);
        auto plain = OffscreenRenderer::create(480, 800);
        ASSERT_TRUE(cached && plain);
        // If the cache were off here, both targets would draw the same way and the comparison
        // would pass without testing anything.
        ASSERT_TRUE(cached->getRenderer().usesSpriteCache());
        plain->getRenderer().setSpriteCache(false);
        // The first frame meets each sprite, the second makes its copy, the third draws from the
        // copies. (A texture holds one renderer's upload at a time: each renderer draws in a row.)
        std::vector<Image> shots;
        // Each frame is read back before the next, since the three are drawn by different routes
        // and each has to match the plain picture.
        for (int frame = 0; frame < 3; ++frame) {
            cached->render(*root);
            shots.push_back(cached->readPixels());
        }
        // The sprites and the scaled background.
        EXPECT_EQ(cached->getRenderer().getFrameStats().cachedCopies, sprites->size() + 1) << what;
        // Twelve entries for the eleven turned cases, five for the four scaled ones. A sprite that
        // fell back to plain drawing would still match in pixels, so only the counts reveal it.
        EXPECT_EQ(cached->getRenderer().getSpriteCacheEntries(), sprites->size() + 1) << what;
        for (int frame = 0; frame < 3; ++frame) {
            plain->render(*root);
            EXPECT_EQ(differingPixels(shots[frame], plain->readPixels()), 0) << what << ", frame " << frame;
        }
        EXPECT_EQ(plain->getRenderer().getFrameStats().cachedCopies, 0u);
    }
}

TEST(SdlRendererTest, CachedSpritesAreDroppedWhenUnusedOrOverTheirBudget)
{
    HeadlessEngine engine;
    std::vector<RefPtr<Texture>> textures = patternTextures();
    RefPtr<Node> root = turnedScene(textures, kTurned);
    RefPtr<Node> empty = Node::create();
    auto target = OffscreenRenderer::create(480, 800);
    ASSERT_NE(target, nullptr);
    SdlRenderer& renderer = target->getRenderer();
    // A budget of 64 MiB, ample for this scene, leaves age as the only ground for dropping an
    // entry: 40 frames without use, well under the 100 empty frames below.
    renderer.setSpriteCacheLimits(std::size_t(64) << 20, 40);
    // Two frames are needed: the first meets the sprites, the second makes their copies.
    target->render(*root);
    target->render(*root);
    ASSERT_EQ(renderer.getSpriteCacheEntries(), kTurned.size() + 1) << "the sprites and the scaled background";
    const std::size_t full = renderer.getSpriteCacheBytes();
    for (int frame = 0; frame < 100; ++frame) target->render(*empty);
    EXPECT_EQ(renderer.getSpriteCacheEntries(), 0u) << "unused for longer than they are kept";
    EXPECT_EQ(renderer.getSpriteCacheBytes(), 0u);

    // Now the limits swap roles: 1000 frames is far more than the loop runs, so only the budget
    // can drop entries, and half of what the full set took cannot hold them all.
    renderer.setSpriteCacheLimits(full / 2, 1000);
    for (int frame = 0; frame < 4; ++frame) target->render(*root);
    EXPECT_LE(renderer.getSpriteCacheBytes(), full / 2);
    EXPECT_GT(renderer.getSpriteCacheEntries(), 0u);
    // Still the same picture, whatever was kept.
    auto plain = OffscreenRenderer::create(480, 800);
    plain->getRenderer().setSpriteCache(false);
    plain->render(*root);
    // Reading the target does not draw again, so its last cached frame is still there to compare
    // although the other renderer has since drawn the same textures.
    EXPECT_EQ(differingPixels(target->readPixels(), plain->readPixels()), 0);
}

TEST(SdlRendererTest, ACachedSpriteNeverOutlivesItsTexture)
{
    HeadlessEngine engine;
    auto target = OffscreenRenderer::create(48, 80);
    ASSERT_NE(target, nullptr);
    // One turned sprite at one place, its texture replaced by another of the same size (which may
    // well get the freed one's address) after its copy was made.
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}};
    // The target and its cache last through both rounds while the root does not. Place, size and
    // angle are the same in both, so a copy looked up by those and the texture's address alone
    // could show round one's red in round two.
    for (const Color4B& colour : colours) {
        RefPtr<Node> root = Node::create();
        Sprite* sprite = Sprite::createWithTexture(solidTexture(200, 200, colour));
        sprite->setPosition(240, 400);
        sprite->setRotation(30);
        root->addChild(sprite);
        // The third frame is the one drawn from the copy, and so the one worth reading.
        for (int frame = 0; frame < 3; ++frame) target->render(*root);
        const Image shot = target->readPixels();
        // Pixel (24, 40) is design point (240, 400), the middle of the sprite, well away from its
        // blended edges.
        EXPECT_EQ(shot.pixelAt(24, 40)[0], colour.r);
        EXPECT_EQ(shot.pixelAt(24, 40)[1], colour.g);
    }
}

TEST(SdlRendererTest, WhatLiesWhollyOutsideTheDrawnAreaIsLeftOutAndTheRestDrawn)
{
    HeadlessEngine engine;
    RefPtr<Texture> texture = solidTexture(20, 20, {0, 0, 255, 255});
    RefPtr<Node> root = Node::create();
    // Outside on each side (the design area is 480 × 800), turned and not; one half inside.
    const Vec2 outside[] = {{-40, 400}, {520, 400}, {240, -40}, {240, 840}, {-30, -30}};
    // Turned by 45 degrees, a 20-point square reaches about 14.1 points from its middle, so even
    // the one at (-30, -30) stays clear of the area.
    for (const Vec2& at : outside)
        for (float rotation : {0.0f, 45.0f}) {
            Sprite* sprite = Sprite::createWithTexture(texture.get());
            sprite->setPosition(at);
            sprite->setRotation(rotation);
            root->addChild(sprite);
        }
    Sprite* halfIn = Sprite::createWithTexture(texture.get());
    // Spans x from -15 to 5, so it crosses the left edge and pixel column 2 must be blue.
    halfIn->setPosition(-5, 400);
    root->addChild(halfIn);
    for (bool blits : {true, false}) {
        auto target = OffscreenRenderer::create(480, 800);
        ASSERT_NE(target, nullptr);
        target->getRenderer().setRectangleBlits(blits);
        target->render(*root);
        // Five places × two rotations are 10 sprites, at two triangles each 20. The sprite across
        // the edge must not be counted, and the number is the same whichever way rectangles are
        // drawn.
        EXPECT_EQ(target->getRenderer().getFrameStats().culled, 20u) << (blits ? "blits" : "triangles");
        EXPECT_EQ(target->readPixels().pixelAt(2, 400)[2], 255) << (blits ? "blits" : "triangles");
    }
}

} // namespace
