/*
 * Turns a pattern number into one volley: addBallistic picks the method, which works out an angle
 * and a start point for each bullet, creates it through EnemyBulletBase and passes it to launch,
 * which starts its flight and adds it to the parent. The two rows share row, the two fans share
 * fanAngle, and the aimed patterns ask aimAt for the craft's direction at the moment of firing. No
 * state is kept between volleys. Angles are radians counter-clockwise from the right, so straight
 * down is 3π/2.
 */
#include "game/enemy/Ballistic.h"

#include "game/combat/PlayerCraft.h"
#include "game/enemy/EnemyBulletBase.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <cmath>

using namespace engine;

namespace {
// The constants in the precisions the patterns have always used.
constexpr float kDown = 4.712389f; // 3π/2
constexpr double kDownDouble = 3.0 * 3.14159265358979323846 / 2.0;
constexpr float kFanStep = 0.31415927f; // π/10
constexpr float kFullTurn = 6.2831855f; // 2π
constexpr float kRowGap = 10.0f;
constexpr float kMuzzleRadius = 20.0f;

// Sends a bullet on its flight and hands it to the layer.
void launch(EnemyBulletBase* bullet, Node* parent)
{
    bullet->runAction(Sequence::create(bullet->createSTLineAngle(), bullet->createActionDown()));
    parent->addChild(bullet);
}

// Where bullet i of a centred row of `count` bullets `width` wide starts.
float rowX(float centre, int count, float width, int i)
{
    // The row is count widths plus the gaps between them, centred on `centre`. Three bullets 20
    // wide around 100 span 80, so they sit at 70, 100 and 130.
    return centre - (count * width + (count - 1) * kRowGap) / 2 + width / 2 + i * (width + kRowGap);
}

Vec2 onCircle(const Vec2& centre, float angle)
{
    return Vec2(centre.x + kMuzzleRadius * std::cos(angle), centre.y + kMuzzleRadius * std::sin(angle));
}

// Bullet i of a fan of `count` around `centre` radians.
float fanAngle(double centre, int count, int i)
{
    const double start = centre - count * 0.5 * kFanStep;
    return static_cast<float>(start + i * kFanStep);
}

// A centred row straight down; `aimed`: each bullet turned towards the craft from where it starts.
int row(int count, const Vec2& position, const std::string& image, float speed, int damage, Node* parent,
        bool aimed)
{
    int fired = 0;
    for (int i = 0; i < count; ++i) {
        EnemyBulletBase* bullet = EnemyBulletBase::createBullet(image, speed, damage, kDown, position);
        // The index still advances past a bullet that could not be created, so its place in the
        // row stays empty and the others keep theirs.
        if (!bullet) continue;
        const float width = bullet->getBoundingBox().size.width;
        // The width is known only once the bullet exists, so it is created at the muzzle and then
        // moved to its place.
        bullet->setPositionX(rowX(position.x, count, width, i));
        // Must follow the move, since the angle is taken from the bullet's own start, and precede
        // launch, which builds the flight.
        if (aimed) bullet->setAngle(Ballistic::aimAt(bullet->getPosition()));
        launch(bullet, parent);
        ++fired;
    }
    return fired;
}
} // namespace

Ballistic* Ballistic::getInstance()
{
    static Ballistic instance;
    return &instance;
}

float Ballistic::aimAt(const Vec2& from)
{
    PlayerCraft* craft = PlayerCraft::current();
    Node* layout = craft ? craft->getCraftLayout() : nullptr;
    if (!layout) return kDown;
    // Compared directly with `from`, so both must be in the same coordinate space.
    const Vec2 target = layout->getPosition();
    float angle = std::atan2(target.y - from.y, target.x - from.x);
    // atan2 answers between -π and π. A craft directly below gives -π/2, which becomes 3π/2, the
    // same value as kDown.
    if (angle < 0) angle += kFullTurn;
    return angle;
}

int Ballistic::addBallistic(int pattern, int count, const Vec2& position, const std::string& image,
                            float speed, int damage, Node* parent)
{
    // The pattern methods do not check the parent themselves, so a direct caller must pass a valid
    // one.
    if (count <= 0 || !parent) return 0;
    switch (pattern) {
    case 1:
        return lineDown_A(count, position, image, speed, damage, parent);
    case 2:
        return spread(count, position, image, speed, damage, parent);
    case 3:
        return spread_A(count, position, image, speed, damage, parent);
    case 4:
        return cirle(count, position, image, speed, damage, parent);
    default:
        return lineDown(count, position, image, speed, damage, parent);
    }
}

int Ballistic::lineDown(int count, const Vec2& position, const std::string& image, float speed, int damage,
                        Node* parent)
{
    return row(count, position, image, speed, damage, parent, false);
}

int Ballistic::lineDown_A(int count, const Vec2& position, const std::string& image, float speed, int damage,
                          Node* parent)
{
    return row(count, position, image, speed, damage, parent, true);
}

int Ballistic::spread(int count, const Vec2& position, const std::string& image, float speed, int damage,
                      Node* parent)
{
    int fired = 0;
    for (int i = 0; i < count; ++i) {
        // The angle sets both the flight and the start on the muzzle circle, so the bullets are
        // already apart when they appear.
        const float angle = fanAngle(kDownDouble, count, i);
        EnemyBulletBase* bullet =
            EnemyBulletBase::createBullet(image, speed, damage, angle, onCircle(position, angle));
        if (!bullet) continue;
        launch(bullet, parent);
        ++fired;
    }
    return fired;
}

int Ballistic::spread_A(int count, const Vec2& position, const std::string& image, float speed, int damage,
                        Node* parent)
{
    // Aimed once from the muzzle for the whole fan, unlike the aimed row, where each bullet takes
    // its own angle. All bullets start at the same point.
    const float aimed = aimAt(position);
    int fired = 0;
    for (int i = 0; i < count; ++i) {
        EnemyBulletBase* bullet =
            EnemyBulletBase::createBullet(image, speed, damage, fanAngle(aimed, count, i), position);
        if (!bullet) continue;
        launch(bullet, parent);
        ++fired;
    }
    return fired;
}

int Ballistic::cirle(int count, const Vec2& position, const std::string& image, float speed, int damage,
                     Node* parent)
{
    // Four bullets leave at 0, π/2, π and 3π/2; the last stops one step short of the full turn, so
    // it does not cover the first.
    const float step = kFullTurn / static_cast<float>(count);
    int fired = 0;
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * step;
        EnemyBulletBase* bullet =
            EnemyBulletBase::createBullet(image, speed, damage, angle, onCircle(position, angle));
        if (!bullet) continue;
        launch(bullet, parent);
        ++fired;
    }
    return fired;
}
