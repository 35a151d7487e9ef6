#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyLittle.h"
#include "game/enemy/EnemyMiddle.h"

#include "tests/game/props/CombatFixture.h"

#include "game/enemy/EnemyBulletBase.h"

namespace {

using namespace engine;

const char* const kImage = "bullet/enemy/5.png";

class EnemyTest : public CombatFixture {
protected:
    void SetUp() override
    {
        CombatFixture::SetUp();
        layer = Layer::create();
        scene->addChild(layer);
    }

    template <typename T> T* add(T* enemy)
    {
        layer->addChild(enemy);
        return enemy;
    }

    // Its bullets crawl, so none leaves the screen while a test counts them.
    EnemyMiddle* middle(std::vector<SBallistic> patterns, float launchSpeed = 100.0f)
    {
        EnemyMiddle* enemy =
            add(EnemyMiddle::create(1, "smallboos_1.csb", kImage, 100, 5, 60, 1, launchSpeed));
        enemy->setVBallistic(patterns);
        enemy->getSprite()->setPosition(240, 600);
        return enemy;
    }

    std::size_t bulletCount() const
    {
        std::size_t n = 0;
        for (Node* child : layer->getChildren())
            n += dynamic_cast<EnemyBulletBase*>(child) != nullptr;
        return n;
    }

    Layer* layer = nullptr;
};

TEST_F(EnemyTest, HitsCountOnlyBelowTheTopLineAndMayLeaveANegativeLife)
{
    struct Case {
        float y;
        int life;
    };
    for (Case c : {Case{900, 50}, Case{800, 50}, Case{799.5f, -20}, Case{120, -20}}) {
        EnemyLittle* enemy = add(EnemyLittle::create("enemy_2.csb", 50, 10, 20));
        enemy->getSprite()->setPosition(240, c.y);
        enemy->loseLife(70);
        EXPECT_EQ(enemy->getLife(), c.life) << c.y;
        EXPECT_EQ(enemy->getFullLife(), 50);
    }
}

TEST_F(EnemyTest, TheHitBoxIsTheCentralHalfOfTheSpriteInWorldCoordinates)
{
    layer->setPosition(10, 20);
    EnemyLittle* enemy = add(EnemyLittle::create("enemy_1.csb", 1, 10, 20));
    enemy->getSprite()->setPosition(100, 200);
    const Rect sprite = enemy->getSprite()->getBoundingBox();
    EXPECT_NEAR(sprite.size.width, 86 * EnemyLittle::kScale, 1e-3f);
    const Rect box = enemy->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 10 + sprite.origin.x + sprite.size.width / 4, 1e-3f);
    EXPECT_NEAR(box.origin.y, 20 + sprite.origin.y + sprite.size.height / 4, 1e-3f);
    EXPECT_NEAR(box.size.width, sprite.size.width / 2, 1e-3f);
    EXPECT_NEAR(box.size.height, sprite.size.height / 2, 1e-3f);
}

TEST_F(EnemyTest, ABurstRequestedWhileOneRunsIsDropped)
{
    EnemyMiddle* enemy = middle({{0, 1, 9}});
    enemy->shootBullet(0);
    enemy->shootBullet(0);
    EXPECT_EQ(bulletCount(), 1u);
    engine->step(30); // 0.5 s: five more volleys, the request in between dropped again
    enemy->shootBullet(0);
    EXPECT_EQ(bulletCount(), 6u);
    engine->step(20);
    EXPECT_EQ(bulletCount(), 9u); // nine volleys in 0.8 s, no more
    engine->step(30);
    EXPECT_EQ(bulletCount(), 9u);
    enemy->shootBullet(0); // after the burst a request starts a new one
    EXPECT_EQ(bulletCount(), 10u);
}

TEST_F(EnemyTest, VolleysLeaveFromTheMuzzleBelowTheSprite)
{
    EnemyMiddle* enemy = middle({{0, 1, 1}});
    enemy->shootBullet(0);
    ASSERT_EQ(bulletCount(), 1u);
    const Node* sprite = enemy->getSprite();
    const Vec2 expected(240, 600 - sprite->getContentSize().height / 2 - 20); // unscaled height
    EXPECT_EQ(layer->getChildren().back()->getPosition(), expected);
}

// Bursts every burst interval from 0.1 s after startShoot; stopShoot lets a running burst end.
TEST_F(EnemyTest, FiringRunsFromStartShootToStopShootAndTheLastBurstFinishes)
{
    EnemyMiddle* enemy = middle({{0, 2, 3}}, 1.0f);
    enemy->startShoot(nullptr);
    engine->step(5);
    EXPECT_EQ(bulletCount(), 0u);
    engine->step(1);
    EXPECT_EQ(bulletCount(), 2u);
    engine->step(61); // second burst at 1.1 s
    EXPECT_EQ(bulletCount(), 8u);
    enemy->stopShoot(nullptr);
    engine->step(12);
    EXPECT_EQ(bulletCount(), 12u);
    engine->step(180);
    EXPECT_EQ(bulletCount(), 12u);
}

TEST_F(EnemyTest, AnEnemyWithoutPatternsNeverFires)
{
    EnemyMiddle* enemy = middle({}, 0.2f);
    enemy->startShoot(nullptr);
    engine->step(120);
    EXPECT_EQ(bulletCount(), 0u);
}

// The boss enters to the top, fires six seconds, then sweeps right edge, centre, left edge,
// centre, firing six seconds at each stop; its animation stays one tagged timeline throughout.
TEST_F(EnemyTest, TheBossEntersAndSweepsBetweenTheEdgesAndTheCentre)
{
    EnemyBoss* boss = add(EnemyBoss::create(12, "smallboos_12.csb", kImage, 600, 10, 100, 300, 0.2f));
    boss->setVBallistic({{3, 2, 5}, {1, 5, 2}});
    Node* sprite = boss->getSprite();
    EXPECT_EQ(sprite->getPosition(), Vec2(240, 800));
    const float hw = boss->getBoundingBox().size.width, hh = boss->getBoundingBox().size.height;
    boss->enemyRunAction();

    const float top = 800 - hh / 2;
    struct Stop {
        float seconds; // time the move ends
        Vec2 at;
    };
    const Stop stops[] = {{1.5f, {240, top}},     {8.5f, {480 - hw / 2, top}}, {15.5f, {240, top}},
                          {22.5f, {hw / 2, top}}, {29.5f, {240, top}},         {36.5f, {480 - hw / 2, top}}};
    int frame = 0;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.seconds);
        // Just past the end of the move: single-precision time runs a frame or two late.
        const int target = static_cast<int>(stop.seconds * 60 + 0.5f) + 3;
        engine->step(target - frame);
        frame = target;
        EXPECT_NEAR(sprite->getPositionX(), stop.at.x, 1e-3f);
        EXPECT_NEAR(sprite->getPositionY(), stop.at.y, 1e-3f);
        EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(EnemyBoss::kAnimationTag), 1u);
    }
    EXPECT_GT(layer->getChildrenCount(), 1u); // it has been firing
}

} // namespace
