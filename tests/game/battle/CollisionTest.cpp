// The collision rules: which bullet hits which enemy, and what bodies do to each other.
#include "tests/game/battle/BattleFixture.h"

#include "game/craft/FFactory.h"
#include "game/data/LevelData.h"

#include "engine/core/RefPtr.h"
#include "engine/media/Sprite.h"

#include <functional>

namespace {

constexpr int kEnemyAttack = 30;

} // namespace

// A stage battle whose wave director and weapons stand still: no waves, no fire, no collision step
// of its own. Enemies are placed by the test and the collision rules are called one by one.
class Collisions : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        game = start();
        waves = game->getEnemyFactory();
        fighter = game->getFighter();
        waves->unscheduleAllCallbacks();
        game->unschedule(&NewGame::gameUpdate);
        const std::vector<engine::RefPtr<Enemy>> spawned = waves->getAllEnemies();
        for (const auto& enemy : spawned) waves->removeEnemy(enemy.get());
        fighter->getCraftLayout()->setPosition(-500, -500);
    }

    // A lone group enemy with `life`, held at `at`.
    Enemy* enemyAt(const engine::Vec2& at, int life)
    {
        Soldier soldier;
        soldier.index = 1;
        soldier.num = 1;
        soldier.nLife = life;
        soldier.attackPower = kEnemyAttack;
        soldier.score = 10;
        soldier.leaveTime = 100;
        waves->addEnemyMiddle(&soldier);
        Enemy* enemy = waves->getAllEnemies().back().get();
        enemy->getSprite()->stopAllActions();
        enemy->getSprite()->setPosition(at);
        return enemy;
    }

    // A bullet picture 40 × 40 at `at` (the enemy bullet pictures are that size).
    engine::Sprite* bulletAt(const engine::Vec2& at)
    {
        engine::Sprite* bullet = engine::Sprite::create("bullet/enemy/1.png");
        bullet->setPosition(at);
        game->addChild(bullet);
        return bullet;
    }

    // Lets `group` fire until it has `count` bullets in flight, then stops them all where they are.
    void loadBullets(WeaponGroup* group, std::size_t count)
    {
        ASSERT_TRUE(engine->stepUntil([&] { return group->getBulletList().size() >= count; }, 600));
        for (WeaponGroup* any : std::initializer_list<WeaponGroup*>{fighter->getBullet(), fighter->getSecondary(),
                                                                     fighter->getWingMan()}) {
            any->StopBulletShoot();
            for (const auto& bullet : any->getBulletList()) bullet->stopAllActions();
        }
    }

    bool alive(Enemy* enemy) const
    {
        for (const auto& e : waves->getAllEnemies())
            if (e.get() == enemy) return true;
        return false;
    }

    NewGame* game = nullptr;
    EnemyFactory* waves = nullptr;
    Fighter* fighter = nullptr;
};

TEST_F(Collisions, ABulletHitsWithTheMiddleHalfOfItsPictureAndOnlyInsideTheWindow)
{
    EXPECT_EQ(game->rectToHalf(engine::Rect(100, 200, 40, 80)), engine::Rect(110, 220, 20, 40));

    Enemy* enemy = enemyAt({240, 400}, 1000);
    const engine::Rect box = enemy->getBoundingBox();
    const struct {
        const char* what;
        engine::Vec2 at;
        bool hits;
    } cases[] = {
        {"centre on the box", {box.getMidX(), box.getMidY()}, true},
        {"middle half touching the left edge", {box.getMinX() - 10, box.getMidY()}, true},
        {"only the outer margin over the box", {box.getMinX() - 15, box.getMidY()}, false},
        {"middle half touching the top edge", {box.getMidX(), box.getMaxY() + 10}, true},
    };
    int life = enemy->getLife();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game->bulletCollisionEnemy(bulletAt(c.at), 7), c.hits);
        if (c.hits) life -= 7;
        EXPECT_EQ(enemy->getLife(), life);
    }

    // An enemy entering at the top, its box across the window's edge: a bullet just above the window
    // overlaps it and does not hit.
    Enemy* entering = enemyAt({120, 810}, 1000);
    const engine::Rect top = entering->getBoundingBox();
    ASSERT_GT(top.getMaxY(), 805);
    EXPECT_FALSE(game->bulletCollisionEnemy(bulletAt({top.getMidX(), 805}), 7));
    EXPECT_TRUE(game->bulletCollisionEnemy(bulletAt({top.getMidX(), 795}), 7));
}

TEST_F(Collisions, ABulletHitsTheFirstEnemyInTheListAndAHitThatUsesUpTheLifeDestroys)
{
    Enemy* first = enemyAt({240, 400}, 10);
    Enemy* second = enemyAt({240, 400}, 10);
    EXPECT_TRUE(game->bulletCollisionEnemy(bulletAt({240, 400}), 4));
    EXPECT_EQ(first->getLife(), 6);
    EXPECT_EQ(second->getLife(), 10);

    EXPECT_TRUE(game->bulletCollisionEnemy(bulletAt({240, 400}), 6));
    EXPECT_FALSE(alive(first));
    EXPECT_TRUE(alive(second));

    // An enemy already at 0 (a copy's body leaves it so) still takes the hit, and it destroys it.
    Fighter* clone = FFactory::cloneCurFighter();
    game->addChild(clone);
    clone->getCraftLayout()->setPosition(240, 400);
    game->enemyCollisionPlane(clone);
    ASSERT_LE(second->getLife(), 0);
    EXPECT_TRUE(alive(second));
    EXPECT_TRUE(game->bulletCollisionEnemy(bulletAt({240, 400}), 1));
    EXPECT_FALSE(alive(second));
}

TEST_F(Collisions, EachWeaponGroupLandsAtMostOneBulletPerFrame)
{
    setAttack(fighter, 3);
    loadBullets(fighter->getBullet(), 2);
    loadBullets(fighter->getSecondary(), 1);
    Enemy* enemy = enemyAt({240, 400}, 1000);
    WeaponGroup* gun = fighter->getBullet();
    WeaponGroup* missiles = fighter->getSecondary();
    for (const auto& bullet : gun->getBulletList()) bullet->setPosition(240, 400);
    missiles->getBulletList().front()->setPosition(240, 400);
    const std::size_t guns = gun->getBulletList().size();
    const std::size_t missilesInFlight = missiles->getBulletList().size();

    game->fighterCollisionEnemy(fighter);
    EXPECT_EQ(enemy->getLife(), 1000 - 3 - 3) << "one main-gun bullet and one missile";
    EXPECT_EQ(gun->getBulletList().size(), guns - 1);
    EXPECT_EQ(missiles->getBulletList().size(), missilesInFlight - 1);

    game->fighterCollisionEnemy(fighter);
    EXPECT_EQ(enemy->getLife(), 1000 - 9) << "the second main-gun bullet hits in the next frame";
    EXPECT_EQ(gun->getBulletList().size(), guns - 2);
}

TEST_F(Collisions, TheFighterRamsTheFirstLiveEnemyItTouches)
{
    Enemy* dead = enemyAt({240, 400}, 1);
    Enemy* first = enemyAt({240, 400}, 1000);
    Enemy* second = enemyAt({240, 400}, 1000);
    dead->loseLife(5);
    fighter->getCraftLayout()->setPosition(240, 400);
    const int armour = fighter->getArmour();
    const int life = fighter->getLife();
    ASSERT_GT(armour, kEnemyAttack);

    game->enemyCollisionPlane();
    EXPECT_EQ(first->getLife(), 1000 - fighter->getAttack());
    EXPECT_EQ(second->getLife(), 1000);
    EXPECT_EQ(fighter->getArmour(), armour - kEnemyAttack);
    EXPECT_EQ(fighter->getLife(), life);

    // Invincible, it still deals its attack every frame and takes nothing.
    fighter->setInvincibilityTime(2);
    game->enemyCollisionPlane();
    game->enemyCollisionPlane();
    EXPECT_EQ(first->getLife(), 1000 - 3 * fighter->getAttack());
    EXPECT_EQ(fighter->getArmour(), armour - kEnemyAttack);

    // A rammed enemy whose life runs out is destroyed.
    Enemy* weak = enemyAt({60, 100}, 1);
    fighter->getCraftLayout()->setPosition(60, 100);
    game->enemyCollisionPlane();
    EXPECT_FALSE(alive(weak));
}

TEST_F(Collisions, ACopyDamagesEveryEnemyItTouchesAndDestroysNone)
{
    Fighter* clone = FFactory::cloneCurFighter();
    game->addChild(clone);
    clone->getCraftLayout()->setPosition(240, 400);
    Enemy* touched[] = {enemyAt({240, 400}, 5), enemyAt({240, 400}, 500), enemyAt({240, 400}, 500)};
    Enemy* apart = enemyAt({60, 100}, 500);
    const int life = clone->getLife();

    game->enemyCollisionPlane(clone);
    EXPECT_LE(touched[0]->getLife(), 0);
    EXPECT_TRUE(alive(touched[0])) << "left to a bullet or its own way out";
    EXPECT_EQ(touched[1]->getLife(), 500 - clone->getAttack());
    EXPECT_EQ(touched[2]->getLife(), 500 - clone->getAttack());
    EXPECT_EQ(apart->getLife(), 500);
    EXPECT_EQ(clone->getLife(), life);

    game->enemyCollisionPlane(clone);
    EXPECT_LE(touched[0]->getLife(), 0) << "an enemy at 0 takes no more from a copy";
    EXPECT_EQ(touched[1]->getLife(), 500 - 2 * clone->getAttack());
}

// The collision step takes the enemies' boxes once; an enemy destroyed in it must not leave its
// box standing in for the next one in the list.
TEST_F(Collisions, AfterAKillInTheStepTheNextGroupAimsAtTheEnemiesStillThere)
{
    loadBullets(fighter->getBullet(), 1);
    loadBullets(fighter->getSecondary(), 1);
    Enemy* first = enemyAt({240, 400}, 1);
    Enemy* second = enemyAt({100, 600}, 1000);
    fighter->getBullet()->getBulletList().front()->setPosition(240, 400);
    fighter->getSecondary()->getBulletList().front()->setPosition(100, 600);

    game->gameUpdate(0.0f);
    EXPECT_FALSE(alive(first));
    EXPECT_EQ(second->getLife(), 1000 - fighter->getSecondary()->getAttack());
}

// In the step, a bullet whose middle half just touches the outermost edge of the enemies still hits,
// and one a point beyond it misses, on each side.
TEST_F(Collisions, InTheStepABulletTouchingTheOutermostEnemyEdgeHits)
{
    loadBullets(fighter->getBullet(), 1);
    engine::Sprite* bullet = nullptr;
    Enemy* left = enemyAt({100, 300}, 100000);
    Enemy* right = enemyAt({380, 600}, 100000);
    const engine::Rect l = left->getBoundingBox(), r = right->getBoundingBox();
    const struct {
        const char* what;
        std::function<engine::Vec2(const engine::Rect& half)> shift;   // from (240, 450)
        Enemy* hit;
    } cases[] = {
        {"touching the left edge", [&](const engine::Rect& h) { return engine::Vec2{l.getMinX() - h.getMaxX(), l.getMidY() - h.getMidY()}; }, left},
        {"a point left of it", [&](const engine::Rect& h) { return engine::Vec2{l.getMinX() - h.getMaxX() - 1, l.getMidY() - h.getMidY()}; }, nullptr},
        {"touching the right edge", [&](const engine::Rect& h) { return engine::Vec2{r.getMaxX() - h.getMinX(), r.getMidY() - h.getMidY()}; }, right},
        {"a point right of it", [&](const engine::Rect& h) { return engine::Vec2{r.getMaxX() - h.getMinX() + 1, r.getMidY() - h.getMidY()}; }, nullptr},
        {"touching the top edge", [&](const engine::Rect& h) { return engine::Vec2{r.getMidX() - h.getMidX(), r.getMaxY() - h.getMinY()}; }, right},
        {"touching the bottom edge", [&](const engine::Rect& h) { return engine::Vec2{l.getMidX() - h.getMidX(), l.getMinY() - h.getMaxY()}; }, left},
        {"a point below it", [&](const engine::Rect& h) { return engine::Vec2{l.getMidX() - h.getMidX(), l.getMinY() - h.getMaxY() - 1}; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (fighter->getBullet()->getBulletList().empty()) {   // the last one was spent on a hit
            fighter->getBullet()->ShootBulletOne(0.0f);
            ASSERT_FALSE(fighter->getBullet()->getBulletList().empty());
            for (const auto& fired : fighter->getBullet()->getBulletList()) fired->stopAllActions();
        }
        bullet = fighter->getBullet()->getBulletList().front().get();
        bullet->setPosition(240, 450);
        const engine::Vec2 shift = c.shift(game->rectToHalf(bullet->getBoundingBox()));
        bullet->setPosition(240 + shift.x, 450 + shift.y);
        const int leftLife = left->getLife(), rightLife = right->getLife();
        game->gameUpdate(0.0f);
        EXPECT_EQ(left->getLife() < leftLife, c.hit == left);
        EXPECT_EQ(right->getLife() < rightLife, c.hit == right);
    }
}

// Bullets wholly past an edge their flight never comes back over go in the frame's step; those
// still partly on screen, or whose flight turns back, stay.
TEST_F(Collisions, BulletsThatLeftTheWindowForGoodAreTakenOff)
{
    using Legs = std::initializer_list<engine::Vec2>;
    constexpr unsigned char L = WeaponGroup::kEscapeLeft, R = WeaponGroup::kEscapeRight,
                            B = WeaponGroup::kEscapeBottom, T = WeaponGroup::kEscapeTop;
    const struct {
        Legs legs;
        unsigned char escapes;
    } flights[] = {
        {{{0, 800}}, L | R | T},                 // straight up: it never moves sideways
        {{{-480, 4800}}, L | T},                 // a missile slanting left and up
        {{{50, 100}, {0, 800}}, R | T},          // swerving right, then up
        {{{-50, 0}, {300, -700}}, B},            // a wingman's step out, then aimed back in and down
        {{{50, 0}, {300, 700}}, R | T},
        {{}, L | R | B | T},
    };
    for (const auto& f : flights) EXPECT_EQ(WeaponGroup::escapesOf(f.legs), f.escapes);

    loadBullets(fighter->getBullet(), 5);
    WeaponGroup* gun = fighter->getBullet();   // straight up
    std::vector<engine::Sprite*> bullets;
    for (const auto& bullet : gun->getBulletList()) bullets.push_back(bullet.get());
    const engine::Size size = bullets[0]->getContentSize();
    const float above = 800 + size.height;
    const engine::Vec2 places[] = {{240, above}, {240, 800 + size.height / 4}, {-size.width, 400},
                                   {240, -size.height}, {240, 400}};
    const bool gone[] = {true, false, true, false, false};
    for (std::size_t i = 0; i < 5; ++i) bullets[i]->setPosition(places[i]);

    game->gameUpdate(0.0f);
    for (std::size_t i = 0; i < 5; ++i) {
        bool kept = false;
        for (const auto& bullet : gun->getBulletList()) kept = kept || bullet.get() == bullets[i];
        EXPECT_EQ(!kept, gone[i]) << "bullet at " << places[i].x << ", " << places[i].y;
    }
}

// Enemy bullets past the craft's reach are taken off: wherever the drag can take the craft, its
// hit box stays inside that reach.
TEST_F(Collisions, TheCraftsHitBoxNeverLeavesItsReach)
{
    const engine::Rect reach = fighter->getReach();
    ASSERT_GT(reach.size.width, 480.0f);
    const engine::Vec2 corners[] = {{0, 0}, {480, 0}, {0, 800}, {480, 800}, {240, 400}};
    for (const engine::Vec2& corner : corners) {
        fighter->getCraftLayout()->setPosition(corner);
        const engine::Rect hit = fighter->getCollisionBox();
        EXPECT_TRUE(reach.containsPoint(hit.origin) && reach.containsPoint({hit.getMaxX(), hit.getMaxY()}))
            << "craft at " << corner.x << ", " << corner.y;
        EXPECT_EQ(fighter->getReach(), reach) << "the reach does not follow the craft";
    }
}
