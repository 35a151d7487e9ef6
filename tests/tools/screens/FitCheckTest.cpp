#include "tools/screens/FitCheck.h"

#include "engine/media/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/testing/AssetFolder.h"
#include "engine/text/LabelBMFont.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A font whose 'A' is 9 px wide, and a 100 × 40 panel picture, in a temporary asset folder.
class FitCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(assets.writePicture("font/page.png", 100, 20));
        ASSERT_TRUE(assets.writePicture("panel.png", 100, 40));
        ASSERT_TRUE(assets.writePicture("UI/caption.png", 60, 20));
        ASSERT_TRUE(assets.write("font/t.fnt",
                                 "common lineHeight=20 base=16 scaleW=100 scaleH=20 pages=1\n"
                                 "page id=0 file=\"page.png\"\n"
                                 "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9 page=0\n"));
        root = Node::create();
        root->retain();
    }
    void TearDown() override { root->release(); }

    // A panel at (x, y) with a label of `letters` A's at its centre.
    LabelBMFont* panelWithLabel(float x, float y, int letters)
    {
        Sprite* panel = Sprite::create("panel.png");
        panel->setPosition(x, y);
        root->addChild(panel);
        LabelBMFont* label = LabelBMFont::create(std::string(letters, 'A'), "font/t.fnt");
        label->setPosition(50, 20);
        panel->addChild(label);
        return label;
    }

    fit::ShotTexts measure(const std::vector<std::string>& textPictures = {})
    {
        return fit::measure(root, {480, 800}, textPictures);
    }

    AssetFolder assets;
    Node* root = nullptr;
};

TEST_F(FitCheckTest, ALabelWiderThanThePanelItStandsOnOverflowsIt)
{
    panelWithLabel(100, 100, 8);    // 72 px on 100
    EXPECT_TRUE(fit::overflows(measure()).empty());
    panelWithLabel(300, 100, 16);   // 144 px on 100
    const auto lines = fit::overflows(measure());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AAAAAAAAAAAAAAAA"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("22 px out"), std::string::npos) << lines[0];
}

// A label beside a picture (its anchor outside it) is measured against what holds it, here the window.
TEST_F(FitCheckTest, ALabelBesideAPictureIsMeasuredAgainstTheWindow)
{
    LabelBMFont* label = panelWithLabel(100, 100, 4);
    label->setPosition(140, 20);   // right of the panel
    EXPECT_TRUE(fit::overflows(measure()).empty());
    label->setPosition(420, 20);   // the panel at 50..150: the label's 36 px past the window's 480
    EXPECT_EQ(fit::overflows(measure()).size(), 1u);
}

TEST_F(FitCheckTest, APictureWithTextCountsAsAText)
{
    Sprite* caption = Sprite::create("UI/caption.png");
    caption->setPosition(475, 100);   // 30 px out of the window
    root->addChild(caption);
    EXPECT_TRUE(fit::overflows(measure()).empty()) << "a picture without text is no text";
    EXPECT_EQ(fit::overflows(measure({"UI/caption.png"})).size(), 1u);
}

TEST_F(FitCheckTest, AnEnglishTextThatRunsIntoANeighbourCollidesUnlessTheyTouchedInChinese)
{
    LabelBMFont* name = LabelBMFont::create("AAAA", "font/t.fnt");
    name->setPosition(100, 300);
    root->addChild(name);
    LabelBMFont* value = LabelBMFont::create("AA", "font/t.fnt");
    value->setPosition(160, 300);
    root->addChild(value);
    const fit::ShotTexts chinese = measure();
    EXPECT_TRUE(fit::collisions(chinese, chinese).empty());

    name->setString("AAAAAAAAAAAAAA");   // 126 px from x 37: into the value at 151..169
    const auto lines = fit::collisions(chinese, measure());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("runs into"), std::string::npos) << lines[0];

    // Already touching in Chinese: the English is no worse.
    value->setPosition(120, 300);
    const fit::ShotTexts touching = measure();
    name->setString("AAAAAAAAAAAA");
    EXPECT_TRUE(fit::collisions(touching, measure()).empty());
}

} // namespace
