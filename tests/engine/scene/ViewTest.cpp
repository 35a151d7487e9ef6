/*
 * Checks how a design area of 480 by 800 is fitted into windows of various sizes, and how points
 * are converted between the two. Each test sets the frame size, then the design size with a
 * policy, and then reads back scale, viewport or visible area. Window points count y downwards
 * from the top and design points count it upwards, so every conversion flips y.
 */
#include "engine/scene/View.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;
using engine::View;

struct ShowAllCase {
    const char* name;
    Size frame;
    float scale;
    engine::Rect viewport; // window pixels, top-left origin
};

// Failure messages and ctest name the case instead of dumping its bytes.
void PrintTo(const ShowAllCase& c, std::ostream* out) { *out << c.name; }

class ShowAll : public ::testing::TestWithParam<ShowAllCase> {};

TEST_P(ShowAll, ScalesUniformlyAndLetterboxes)
{
    const ShowAllCase& c = GetParam();
    View view;
    view.setFrameSize(c.frame);
    // This policy takes the smaller of the two frame-to-design ratios on both axes, so the whole
    // design area stays visible.
    view.setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(view.getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(view.getScaleY(), c.scale);
    EXPECT_EQ(view.getViewportRect(), c.viewport);
    EXPECT_EQ(view.getVisibleSize(), (Size{480, 800}));
    EXPECT_EQ(view.getVisibleOrigin(), (Vec2{0, 0}));
    // Design corners map to the viewport corners (y flips) and back.
    Vec2 topLeft = view.convertDesignToWindow({0, 800});
    EXPECT_FLOAT_EQ(topLeft.x, c.viewport.origin.x);
    EXPECT_FLOAT_EQ(topLeft.y, c.viewport.origin.y);
    // An inner point must survive the trip there and back, which also tests the offset of the
    // borders.
    Vec2 back = view.convertWindowToDesign(view.convertDesignToWindow({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
}

// In the small square the ratios are 720 / 480 = 1.5 and 720 / 800 = 0.9, so 0.9 wins. The width
// becomes 432, and the remaining 288 pixels are split into two borders of 144. The wide window
// leaves 1280 - 480 = 800, or 400 a side.
INSTANTIATE_TEST_SUITE_P(
    Frames, ShowAll,
    ::testing::Values(ShowAllCase{"DesignSize", {480, 800}, 1.0f, {0, 0, 480, 800}},
                      ShowAllCase{"TwiceTheDesignSize", {960, 1600}, 2.0f, {0, 0, 960, 1600}},
                      ShowAllCase{"WideWindowGetsSideBorders", {1280, 800}, 1.0f, {400, 0, 480, 800}},
                      ShowAllCase{"TallWindowGetsTopAndBottomBorders", {480, 1000}, 1.0f, {0, 100, 480, 800}},
                      ShowAllCase{"SmallSquareWindowShrinks", {720, 720}, 0.9f, {144, 0, 432, 720}}),
    [](const ::testing::TestParamInfo<ShowAllCase>& info) { return std::string(info.param.name); });

TEST(View, WindowPointsMapToDesignWithYUp)
{
    View view;
    view.setFrameSize({1280, 800});
    view.setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    Vec2 p = view.convertWindowToDesign({400, 800}); // bottom-left corner of the viewport
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
    // The viewport starts at x 400, so this maps to x = -300. The result is not clamped to the
    // design area.
    p = view.convertWindowToDesign({100, 100}); // in the border: outside the design area
    EXPECT_LT(p.x, 0);
}

TEST(View, NoBorderCropsAndReportsTheVisiblePart)
{
    View view;
    view.setFrameSize({960, 800});
    view.setDesignResolutionSize(480, 800, ResolutionPolicy::NoBorder);
    // This policy takes the larger ratio, 960 / 480 = 2. The window then shows 800 / 2 = 400 of
    // the 800 design units in height, and the cut is shared, so the visible part starts at y 200.
    EXPECT_FLOAT_EQ(view.getScaleX(), 2.0f);
    EXPECT_EQ(view.getVisibleSize(), (Size{480, 400}));
    EXPECT_EQ(view.getVisibleOrigin(), (Vec2{0, 200}));
}

} // namespace
