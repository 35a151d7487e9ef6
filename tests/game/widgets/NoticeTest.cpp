/*
 * Puts notices on a fresh layer of a headless scene and checks their text, their lifetime and
 * their fit on the plate. SetUp makes the layer, notice::show puts a plate with the text on it,
 * and notice::shownText reads the text back, empty once the notice has gone. Time passes only when
 * a test steps the engine.
 */
#include "game/widgets/Notice.h"

#include "engine/scene/Layer.h"
#include "engine/text/LabelBMFont.h"
#include "game/support/Texts.h"
#include "game/widgets/NoticeTexts.h"
#include "tests/game/widgets/ScreenTestFixture.h"

namespace {

class NoticeTest : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        screen = engine::Layer::create();
        scene->addChild(screen);
    }
    engine::Node* screen = nullptr;
};

TEST_F(NoticeTest, ShowsItsTextForOneAndAHalfSecondsAndANewOneStartsAgain)
{
    engine::Node* plate = notice::show(screen, NG_TEXT(kNoticeTooFewDiamonds));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(notice::shownText(screen), "钻石不足");
    EXPECT_GT(plate->getContentSize().width, 0) << "the plate picture";
    engine.stepSeconds(1.0f);
    EXPECT_EQ(notice::show(screen, NG_TEXT(kNoticeTooFewCoins)), plate) << "one notice per screen";
    EXPECT_EQ(notice::shownText(screen), "金币不足");
    // This is 2.4 s after the first notice but 1.4 s after the second, so a timer that had not
    // restarted would have cleared it. The next 0.2 s bring the second to 1.6 s, past its 1.5.
    engine.stepSeconds(1.4f);
    EXPECT_EQ(notice::shownText(screen), "金币不足") << "the second one has its whole moment";
    engine.stepSeconds(0.2f);
    EXPECT_EQ(notice::shownText(screen), "");
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(NoticeTest, ALongTextStaysOnItsPlate)
{
    engine::Node* plate = notice::show(screen, NG_TEXT(kNoticeUnlockByNoviceSignIn));
    ASSERT_NE(plate, nullptr);
    engine::Node* label = plate->getChildren().front();
    const engine::Rect text = label->getBoundingBox();
    const float plateWidth = plate->getContentSize().width;
    // In the plate's own (stretched) space the text lies inside, with room to its ends.
    EXPECT_GT(text.getMinX() * plate->getScaleX(), 20.0f);
    EXPECT_LT(text.getMaxX() * plate->getScaleX(), plateWidth * plate->getScaleX() - 20.0f);
    EXPECT_NE(plate->getParent(), nullptr);
}

} // namespace
