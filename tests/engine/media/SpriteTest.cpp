/*
 * Checks a sprite's size, the vertices it draws and the colours they carry, without a real screen.
 * The fixture writes a 64 × 32 sheet into an asset folder; tests create sprites from it, visit
 * them with a renderer that records vertices, and look those up by position. Sizes and texture
 * coordinates in the tests are therefore fractions of 64 and 32.
 */
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/testing/RecordingRenderer.h"

#include <gtest/gtest.h>


using namespace engine;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(assets.writePicture("sheet.png", 64, 32, Color4B{10, 20, 30, 255})); }

    // Draws `sprite` alone, as the scene would at the world origin.
    RecordingRenderer drawn(Sprite* sprite)
    {
        // Visiting with the identity transform makes the recorded positions equal the sprite's
        // position in its parent, so tests can compare them with plain numbers.
        RecordingRenderer renderer;
        sprite->visit(renderer, AffineTransform::identity());
        return renderer;
    }

    HeadlessEngine engine;   // before the folder, so it ends after it
    AssetFolder assets;
};

TEST_F(SpriteTest, ContentSizeComesFromThePictureOrTheRectangle)
{
    Sprite* whole = Sprite::create("sheet.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), (Size{64, 32}));
    EXPECT_EQ(whole->getAnchorPoint(), (Vec2{0.5f, 0.5f}));

    Sprite* part = Sprite::create("sheet.png", Rect{{16, 8}, {16, 8}});
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), (Size{16, 8}));
    // A rectangle reaching past the picture is clipped to it.
    part->setTextureRect(Rect{{48, 0}, {32, 32}});
    // The rectangle would end at x 80, but the picture ends at 64, so 64 - 48 = 16 remain; the
    // full height of 32 fits.
    EXPECT_EQ(part->getContentSize(), (Size{16, 32}));

    SpriteFrame* frame = SpriteFrame::create("sheet.png", Rect{{0, 0}, {8, 4}});
    SpriteFrameCache::getInstance().addSpriteFrame(frame, "corner");
    Sprite* fromFrame = Sprite::createWithSpriteFrameName("corner");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), (Size{8, 4}));
    EXPECT_TRUE(fromFrame->isFrameDisplayed(frame));

    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no such frame"), nullptr);
    // One warning for the missing file and one for the unknown frame name; the clipped rectangle
    // above has logged none.
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 2u);
}

TEST_F(SpriteTest, QuadFollowsTheNodeTransformAndSamplesTheRectangle)
{
    Sprite* sprite = Sprite::create("sheet.png", Rect{{16, 8}, {32, 16}});
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 200);
    sprite->setScale(2.0f);
    RecordingRenderer renderer = drawn(sprite);
    // Two triangles of three vertices each, with no shared corners.
    ASSERT_EQ(renderer.vertices.size(), 6u);
    EXPECT_EQ(renderer.textures()[0], sprite->getTexture());

    // 32 × 16 at scale 2 around (100, 200): corners at x 68…132, y 184…216.
    const Vertex* bottomLeft = renderer.vertexAt({68, 184});
    const Vertex* topRight = renderer.vertexAt({132, 216});
    ASSERT_NE(bottomLeft, nullptr);
    ASSERT_NE(topRight, nullptr);
    // The bottom edge samples the rectangle's last picture row (pictures run top-down).
    EXPECT_FLOAT_EQ(bottomLeft->texCoord.x, 16.0f / 64.0f);
    // The rectangle covers picture rows 8 to 24 and columns 16 to 48. Rows count downwards, so the
    // bottom edge has the larger v, 24 / 32, and the top edge 8 / 32.
    EXPECT_FLOAT_EQ(bottomLeft->texCoord.y, 24.0f / 32.0f);
    EXPECT_FLOAT_EQ(topRight->texCoord.x, 48.0f / 64.0f);
    EXPECT_FLOAT_EQ(topRight->texCoord.y, 8.0f / 32.0f);
}

TEST_F(SpriteTest, FlipsSwapTextureCoordinatesNotPositions)
{
    struct Case {
        bool flipX, flipY;
        Vec2 wantBottomLeftUv;
    };
    // With the whole picture in use, the unflipped bottom-left corner samples u 0, v 1. Flipping x
    // turns u into 1, flipping y turns v into 0, and the two are independent.
    const Case cases[] = {
        {false, false, {0.0f, 1.0f}},
        {true, false, {1.0f, 1.0f}},
        {false, true, {0.0f, 0.0f}},
        {true, true, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create("sheet.png");
        // With the anchor at the origin, the quad spans (0, 0) to (64, 32), so the corners can be
        // looked up without an offset.
        sprite->setAnchorPoint({0, 0});
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        RecordingRenderer renderer = drawn(sprite);
        const Vertex* bottomLeft = renderer.vertexAt({0, 0});
        ASSERT_NE(bottomLeft, nullptr);
        EXPECT_EQ(bottomLeft->texCoord, c.wantBottomLeftUv) << c.flipX << c.flipY;
        // The far corner stays where it was, flipped or not: a flip done by mirroring positions
        // would move it.
        EXPECT_NE(renderer.vertexAt({64, 32}), nullptr);
    }
}

TEST_F(SpriteTest, ColourAndOpacityCascadeIntoTheVertices)
{
    Node* parent = Node::create();
    // Set explicitly because the test depends on the parent's opacity reaching the child: 128 ×
    // 255 / 255 = 128 in the alpha of each vertex, while the sprite's own colour passes through
    // unchanged.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* sprite = Sprite::create("sheet.png");
    sprite->setColor({255, 100, 0});
    sprite->setOpacity(255);
    parent->addChild(sprite);
    RecordingRenderer renderer;
    parent->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.vertices.size(), 6u);
    for (const Vertex& v : renderer.vertices) EXPECT_EQ(v.color, (Color4B{255, 100, 0, 128}));

    // Fully transparent or textureless sprites draw nothing at all.
    parent->setOpacity(0);
    // One recorder collects both visits, so a single vertex from either would fail the check. The
    // second sprite is created without a picture.
    RecordingRenderer none;
    parent->visit(none, AffineTransform::identity());
    Sprite::create()->visit(none, AffineTransform::identity());
    EXPECT_TRUE(none.vertices.empty());
}

} // namespace
