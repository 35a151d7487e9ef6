/*
 * Runs a gem from its creation to its payout. init picks a colour, starts the looping glitter and
 * queues hop, fall and finish as one sequence, while update tests whether the craft is near enough
 * to catch it. A catch adds a second, shorter sequence ending in the same removeSelf, and
 * _finished lets just the first arrival through.
 */
#include "game/props/DropStone.h"

#include "game/support/Random.h"
#include "game/combat/PlayerCraft.h"
#include "game/data/GameConfigData.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/media/Animate.h"
#include "engine/media/Animation.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <cstdio>

using namespace engine;

namespace {
const char* const kColours[] = {"blue", "golden", "green", "red"};
constexpr int kFrameCount = 10;
constexpr float kHopSeconds = 0.5f;
constexpr float kFallSeconds = 2.0f;
constexpr float kFlightSeconds = 0.2f;
constexpr float kReachMargin = 30.0f;
const char* const kChime = "music/shuijing.mp3";
} // namespace

DropStone* DropStone::create()
{
    return createAutoreleased<DropStone>();
}

bool DropStone::init()
{
    _colour = getRand(0, 3);
    char file[64];
    std::snprintf(file, sizeof file, "drop/%s/%d.png", kColours[_colour], 0);
    // Frame 0 doubles as the starting picture; if it cannot be loaded, init fails before any
    // action or update is started.
    if (!initWithFile(file)) return false;

    Animation* glitter = Animation::create(1.0f / 60.0f);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        std::snprintf(file, sizeof file, "drop/%s/%d.png", kColours[_colour], frame);
        glitter->addSpriteFrameWithFile(file);
    }
    runAction(RepeatForever::create(Animate::create(glitter)));

    const int dx = getRand(-20, 20);
    const int dy = getRand(20, 40);
    const float height = Director::getInstance()->getWinSize().height;
    runAction(
        Sequence::create(MoveBy::create(kHopSeconds, Vec2(static_cast<float>(dx), static_cast<float>(dy))),
                         MoveBy::create(kFallSeconds, Vec2(0, -height)),
                         CallFuncN::create([this](Node* node) { removeSelf(node); })));
    scheduleUpdate();
    return true;
}

void DropStone::update(float)
{
    PlayerCraft* craft = PlayerCraft::current();
    if (!craft || _caught) return;
    const Rect box = craft->getHouQuBox();
    const float dx = getPositionX() - (box.origin.x + box.size.width / 2);
    const float dy = getPositionY() - (box.origin.y + box.size.height / 2);
    // The reach is taken from the box's centre and depends on its height, not its width: a box 50
    // high catches a gem nearer than 80 points.
    if (std::sqrt(dx * dx + dy * dy) >= box.size.height + kReachMargin) return;

    _caught = true;
    unscheduleUpdate();
    // The hop and fall keep running; this flight is started later, so it has the last word on
    // the position in every step.
    Node* layout = craft->getCraftLayout();
    // Read once at the catch, so a craft that moves during the 0.2 s flight is not followed.
    const Vec2 target = layout ? layout->getPosition() : Vec2(box.getMidX(), box.getMidY());
    runAction(Sequence::create(MoveTo::create(kFlightSeconds, target),
                               CallFuncN::create([this](Node* node) { removeSelf(node); })));
}

void DropStone::removeSelf(Node*)
{
    // The fall and the catch flight both end here; a second call must not score again.
    if (_finished) return;
    _finished = true;
    // With no craft in play the points are lost, but the gem is still removed.
    if (PlayerCraft* craft = PlayerCraft::current()) craft->addScore(kPoints);
    if (GameConfigData::sharedGameConfigData()->getEffectEnable())
        AudioEngine::getInstance().playEffect(kChime);
    // Last: the parent may hold the gem's last reference.
    removeFromParentAndCleanup(true);
}
