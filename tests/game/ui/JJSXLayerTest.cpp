/*
 * Checks the star-up popup, where pieces of the current fighter buy the next grade. Tests set the
 * grade and the pieces first and then call open(), which stores the popup that rows() and button()
 * read. rows() turns the container into a short string, so one comparison covers the frames and
 * the place of the button. A successful tap changes the profile, the save and the rows at once and
 * puts the power popup on top.
 */
#include "game/ui/JJSXLayer.h"

#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Button.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "tests/game/ui/UpgradeFixture.h"
#include "game/widgets/Notice.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class JJSXLayerTest : public UpgradeFixture {
protected:
    JJSXLayer* open()
    {
        popup = JJSXLayer::create();
        scene->addChild(popup, 99);
        return popup;
    }
    // Can only raise the grade: a star at or below the present one changes nothing.
    void setStar(int star)
    {
        while (data->getFighterStar() < star) data->setFighterStarUp();
    }
    // Adds the difference, since the profile takes only a change in pieces.
    void setPieces(int pieces) { data->addCurfighterPieces(pieces - data->GetCurfighterPieces()); }

    // What the container shows on each row: 'R' reached frame, 'U' unreached frame, 'B' the button.
    std::string rows() const
    {
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        // A row on which nothing is found keeps its '-', so a missing frame shows in the
        // comparison.
        std::string shown(JJSXLayer::kRows, '-');
        for (engine::Node* child : popup->getContainer()->getChildren()) {
            const float y = child->getPosition().y;
            for (int i = 0; i < JJSXLayer::kRows; ++i) {
                // Three units of tolerance let a picture sit slightly off its row; a child near no
                // row is left out.
                if (std::fabs(y - JJSXLayer::rowHeight(i)) > 3) continue;
                // If several children share a row, the last one in child order decides its letter.
                if (dynamic_cast<engine::ui::Button*>(child)) shown[i] = 'B';
                else if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                    shown[i] = sprite->getTexture() == cache.addImage(JJSXLayer::kReachedFrame) ? 'R' : 'U';
            }
        }
        return shown;
    }
    // One character per row, '*' for a visible star. All five star nodes must exist, as they are
    // used without a null check.
    std::string litStars() const
    {
        std::string lit;
        for (int i = 0; i < JJSXLayer::kRows; ++i)
            lit += engine.findNode("kj_jinX_" + std::to_string(i))->isVisible() ? '*' : '.';
        return lit;
    }
    // Null when the container holds no button, which is the case at the top grade.
    engine::Node* button() const
    {
        for (engine::Node* child : popup->getContainer()->getChildren())
            if (dynamic_cast<engine::ui::Button*>(child)) return child;
        return nullptr;
    }

    // Set by open(), so rows() and button() must not be called before it.
    JJSXLayer* popup = nullptr;
};

TEST_F(JJSXLayerTest, PiecesForTheNextGradeRaiseItAndMoveTheButtonDownARow)
{
    // getPiecesSX(0) is the price of leaving grade 0, here 50, so the purchase uses up every
    // piece.
    setPieces(data->getPiecesSX(0));
    const int before = data->getCurMAXPower();
    open();
    EXPECT_EQ(rows(), "BUUUU");
    EXPECT_EQ(text("zt_suiP_0"), "50/50");
    ASSERT_NE(button(), nullptr);
    // The button is found by its type, so it is tapped at its position and not by name.
    engine.tap(button()->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(data->getFighterStar(), 1);
    EXPECT_EQ(data->GetCurfighterPieces(), 0);
    EXPECT_EQ(savedProfile()->getFighterStar(), 1);
    EXPECT_EQ(savedProfile()->GetCurfighterPieces(), 0);
    EXPECT_EQ(rows(), "RBUUU");
    EXPECT_EQ(litStars(), "*....");
    EXPECT_EQ(text("zt_suiP_1"), "0/50");
    ZLTSLayer* power = find<ZLTSLayer>();
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->getParent(), popup);
    // The popup begins at the power from before the purchase, although the profile already holds
    // the higher one.
    EXPECT_EQ(text("zt_zhanDL", power), std::to_string(before));
    EXPECT_GT(data->getCurMAXPower(), before);
    ASSERT_TRUE(waitOutPowerPopup());
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(JJSXLayerTest, TooFewPiecesDoNothing)
{
    setStar(2);
    // One piece below the price of grade 3, the closest case that must still be refused.
    setPieces(data->getPiecesSX(2) - 1);
    open();
    ASSERT_NE(button(), nullptr);
    engine.tap(button()->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(data->getFighterStar(), 2);
    EXPECT_EQ(data->GetCurfighterPieces(), data->getPiecesSX(2) - 1);
    EXPECT_EQ(rows(), "RRBUU");
    EXPECT_EQ(find<ZLTSLayer>(), nullptr);
    EXPECT_EQ(notice::shownText(find<JJSXLayer>()), "碎片不足");
}

TEST_F(JJSXLayerTest, AtTheTopGradeEveryRowIsReachedAndNothingIsSpent)
{
    setStar(5);
    setPieces(500);
    open();
    EXPECT_EQ(rows(), "RRRRR");
    EXPECT_EQ(litStars(), "*****");
    EXPECT_EQ(button(), nullptr);
    // There is no button left to tap, so the callback is called directly to show that it checks
    // the grade itself.
    popup->SXCallback(nullptr);
    EXPECT_EQ(data->GetCurfighterPieces(), 500);
    EXPECT_EQ(data->getFighterStar(), 5);
}

TEST_F(JJSXLayerTest, RowsShowWhatEachGradeAdds)
{
    // The best base power decides: fighter 3 at level 20 with groups 4/4/4/3 gives
    // 20 x 12 x 15 + 300 x 20 + 600 x 3 x 1.5 = 3600 + 6000 + 2700 = 12300.
    data->setFighterUnlock(3);
    // Fighter 3 is unlocked but not made current, so the expected total also shows that the best
    // fighter is used, not the current one.
    FighterData* f = data->getFighter(3);
    f->mCurLevel = 20;
    f->mCurEMain = f->mCurESec = f->mCurEWM = 4;
    f->mCurEBB = 3;
    setStar(1);
    open();
    EXPECT_EQ(JJSXLayer::basePower(), 12300);
    // Same float steps and same cut to int as the label needs; rounding instead could differ by
    // one. The top line uses the present grade, 1, and row i uses grade i + 1.
    EXPECT_EQ(text("zt_zongZDL"), std::to_string(int(12300.0f * (Fighter_Attr_Prom[1] - 1.0f))));
    const std::vector<std::string> scores = {"10%", "15%", "15%", "20%", "25%"};
    for (int i = 0; i < JJSXLayer::kRows; ++i) {
        EXPECT_EQ(text("zt_jiaC_" + std::to_string(i)), scores[i]) << i;
        EXPECT_EQ(text("zt_zongZDL_" + std::to_string(i)),
                  std::to_string(int(12300.0f * (Fighter_Attr_Prom[i + 1] - 1.0f))))
            << i;
    }
    // A plain number beside the computed ones: the last row is grade 5, a factor of 1.25, and
    // 12300 x 0.25 = 3075.
    EXPECT_EQ(text("zt_zongZDL_4"), "3075");
}

TEST_F(JJSXLayerTest, CloseRemovesThePopup)
{
    open();
    ASSERT_TRUE(engine.tapNode("close_all"));
    engine.step();
    EXPECT_EQ(find<JJSXLayer>(), nullptr);
}

} // namespace
