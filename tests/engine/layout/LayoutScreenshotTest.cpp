#include "engine/layout/LayoutReader.h"
#include "engine/testing/HeadlessSceneTest.h"

#include "engine/desktop/OffscreenRenderer.h"

using namespace engine;

namespace {

// The committed layout fixtures, behind a temporary folder for documents a test writes itself.
class LayoutScreenshotTest : public HeadlessSceneTest {
protected:
    LayoutScreenshotTest() { assets.alsoSearch(NG_LAYOUT_FIXTURES); }
};

// Counts pixels in a design-space box that satisfy `match` (the picture has the design size).
template <typename Match>
int countPixels(const Image& image, const Rect& box, const Match& match)
{
    int n = 0;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
        for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) {
            const std::uint8_t* p = image.pixelAt(x, 800 - 1 - y);   // rows run top down
            n += match(p[0], p[1], p[2]);
        }
    return n;
}

TEST_F(LayoutScreenshotTest, SampleLayoutDrawsLabelsBarAndClipsItsList)
{
    Node* root = LayoutReader::createNode("sample.csb");
    scene->addChild(root);
    Timeline* timeline = LayoutReader::createTimeline("sample.csb");
    root->runAction(timeline);
    timeline->gotoFrameAndPause(30);
    auto target = OffscreenRenderer::create(480, 800);
    ASSERT_NE(target, nullptr);
    target->render(*root);
    Image shot = target->readPixels();
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 800);

    auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    auto titleBlue = [](int r, int g, int b) { return b > 230 && r < 150 && g > 170; };
    auto green = [](int r, int g, int b) { return g > 180 && b < 120 && r < 250; };

    // The title has moved to y 740 by frame 30 and is drawn in its tint, twice its font size.
    EXPECT_GT(countPixels(shot, Rect(100, 722, 280, 36), titleBlue), 300);
    EXPECT_EQ(countPixels(shot, Rect(100, 782, 280, 18), titleBlue), 0);
    // The bar shows its left 40 %: green from x 90 to 210, none to the right.
    EXPECT_GT(countPixels(shot, Rect(95, 512, 110, 16), green), 1500);
    EXPECT_EQ(countPixels(shot, Rect(215, 512, 170, 16), green), 0);
    // Rows inside the list's window are drawn; the fourth row lies below it and is clipped away.
    EXPECT_GT(countPixels(shot, Rect(200, 331, 80, 18), white), 50);
    EXPECT_EQ(countPixels(shot, Rect(100, 285, 280, 30), white), 0);
    // The close button has become visible at frame 20.
    EXPECT_GT(countPixels(shot, Rect(185, 180, 110, 40), [](int r, int g, int b) { return b > 200 && r < 60 && g > 100; }),
              2000);
}

} // namespace
