#include "game/enemy/Ballistic.h"

#include "tests/game/props/CombatFixture.h"

#include "game/enemy/EnemyBulletBase.h"

#include <cmath>

namespace {

using namespace engine;

const char* const kImage = "bullet/enemy/3.png"; // 40 × 40
constexpr float kPi = 3.14159265358979f;

class BallisticTest : public CombatFixture {
protected:
    void SetUp() override
    {
        CombatFixture::SetUp();
        layer = Layer::create();
        scene->addChild(layer);
    }

    std::vector<EnemyBulletBase*> bullets() const
    {
        std::vector<EnemyBulletBase*> list;
        for (Node* child : layer->getChildren())
            if (auto* bullet = dynamic_cast<EnemyBulletBase*>(child)) list.push_back(bullet);
        return list;
    }

    static float degrees(float radians) { return radians * 180.0f / kPi; }

    Layer* layer = nullptr;
};

// Where each bullet of a volley from (240, 600) starts and which way it flies, with the craft
// straight below the muzzle.
TEST_F(BallisticTest, EachPatternPlacesAndTurnsItsBullets)
{
    struct Bullet {
        float dx, dy, degrees;
    };
    struct Case {
        int pattern;
        int count;
        std::vector<Bullet> expected;
    };
    auto out = [](float deg) {
        const float a = deg * kPi / 180.0f;
        return Bullet{20 * std::cos(a), 20 * std::sin(a), deg};
    };
    const std::vector<Case> cases = {
        {0, 1, {{0, 0, 270}}},
        {0, 3, {{-50, 0, 270}, {0, 0, 270}, {50, 0, 270}}},
        {9, 2, {{-25, 0, 270}, {25, 0, 270}}}, // unknown numbers fire the plain row
        {1, 1, {{0, 0, 270}}},                 // aimed straight down: 3π/2, not −π/2
        {2, 1, {out(261)}},
        {2, 3, {out(243), out(261), out(279)}},
        {3, 1, {{0, 0, 261}}},
        {3, 2, {{0, 0, 252}, {0, 0, 270}}},
        {4, 4, {out(0), out(90), out(180), out(270)}},
    };
    craft->moveTo({240, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " × " << c.count);
        layer->removeAllChildren();
        EXPECT_EQ(
            Ballistic::getInstance()->addBallistic(c.pattern, c.count, {240, 600}, kImage, 200, 7, layer),
            c.count);
        const auto fired = bullets();
        ASSERT_EQ(fired.size(), c.expected.size());
        for (std::size_t i = 0; i < fired.size(); ++i) {
            EXPECT_NEAR(fired[i]->getPositionX(), 240 + c.expected[i].dx, 1e-3f) << i;
            EXPECT_NEAR(fired[i]->getPositionY(), 600 + c.expected[i].dy, 1e-3f) << i;
            EXPECT_NEAR(degrees(fired[i]->getAngle()), c.expected[i].degrees, 1e-3f) << i;
            // The picture is drawn pointing down, so a bullet flying straight down is not turned.
            EXPECT_NEAR(fired[i]->getRotation(), 270 - c.expected[i].degrees, 1e-3f) << i;
            EXPECT_EQ(fired[i]->getDamage(), 7);
        }
    }
}

TEST_F(BallisticTest, StraightBelowAimsAtExactlyThreeHalvesOfPi)
{
    craft->moveTo({100, 50});
    EXPECT_EQ(Ballistic::aimAt({100, 700}), 4.712389f);
    EXPECT_NEAR(Ballistic::aimAt({0, 50}), 0.0f, 1e-6f);
    EXPECT_NEAR(Ballistic::aimAt({200, 150}), 5 * kPi / 4, 1e-5f);
}

TEST_F(BallisticTest, NoBulletsForACountOfZeroOrLessOrAMissingPicture)
{
    for (int pattern = 0; pattern <= 4; ++pattern) {
        for (int count : {0, -3})
            EXPECT_EQ(
                Ballistic::getInstance()->addBallistic(pattern, count, {240, 600}, kImage, 200, 7, layer), 0);
        EXPECT_EQ(Ballistic::getInstance()->addBallistic(pattern, 3, {240, 600}, "bullet/enemy/99.png", 200,
                                                         7, layer),
                  0);
    }
    EXPECT_TRUE(layer->getChildren().empty());
}

// A bullet flies one window height along its angle in height / speed seconds, then is removed.
TEST_F(BallisticTest, ABulletFliesOneWindowHeightAndIsRemoved)
{
    Ballistic::getInstance()->addBallistic(0, 1, {240, 700}, kImage, 200, 7, layer);
    Ballistic::getInstance()->addBallistic(4, 1, {100, 300}, kImage, 400, 7, layer); // along +x
    RefPtr<EnemyBulletBase> down = bullets()[0];
    RefPtr<EnemyBulletBase> right = bullets()[1];
    engine->step(120);
    EXPECT_NEAR(down->getPositionY(), 700 - 400, 0.5f);
    engine->step(2);
    EXPECT_EQ(right->getParent(), nullptr); // 2 s at 400
    EXPECT_NEAR(right->getPositionX(), 120 + 800, 1e-3f);
    engine->step(117);
    EXPECT_NE(down->getParent(), nullptr);
    engine->step(2); // 4 s of single-precision steps end on step 240 or 241
    EXPECT_EQ(down->getParent(), nullptr);
    EXPECT_NEAR(down->getPositionY(), 700 - 800, 1e-3f);
    EXPECT_TRUE(craft->hits.empty());
}

// Only the central half of the bullet's box counts against the craft's hit box (40 × 40 around
// its position); a hit takes the damage once and the bullet is gone.
TEST_F(BallisticTest, ABulletHurtsTheCraftWhenItsCentralHalfTouchesTheHitBox)
{
    craft->moveTo({240, 300});
    struct Case {
        float x;
        bool hit;
    };
    // The bullet is 40 wide: its central half reaches 10 either side; the hit box 20.
    for (Case c :
         {Case{240 + 29, true}, Case{240 + 31, false}, Case{240 - 30, true}, Case{240 - 32, false}}) {
        SCOPED_TRACE(c.x);
        craft->hits.clear();
        layer->removeAllChildren();
        Ballistic::getInstance()->addBallistic(0, 1, {c.x, 360}, kImage, 600, 9, layer);
        engine->step(60);
        EXPECT_EQ(craft->hits, c.hit ? std::vector<int>{9} : std::vector<int>{});
        EXPECT_EQ(bullets().empty(), c.hit);
    }
}

// A bullet past where the craft can ever reach, flying away, is taken off; one past an edge that
// flies back in, or still within reach, flies on.
TEST_F(BallisticTest, ABulletBeyondTheCraftsReachFlyingAwayIsTakenOff)
{
    craft->moveTo({240, 300});
    craft->reach = engine::Rect(-50, -50, 480 + 100, 800 + 100);
    Ballistic::getInstance()->addBallistic(0, 1, {240, 100}, kImage, 600, 7, layer);   // down
    Ballistic::getInstance()->addBallistic(4, 1, {-200, 400}, kImage, 300, 7, layer);  // along +x, back in
    RefPtr<EnemyBulletBase> down = bullets()[0];
    RefPtr<EnemyBulletBase> back = bullets()[1];
    // Its central half (10 either side) is past -50 once its centre is below -60: after 160 px.
    engine->step(15);
    EXPECT_NE(down->getParent(), nullptr) << "at " << down->getPositionY();
    engine->step(3);
    EXPECT_EQ(down->getParent(), nullptr) << "at " << down->getPositionY();
    EXPECT_NE(back->getParent(), nullptr);
    EXPECT_TRUE(craft->hits.empty());
}

} // namespace
