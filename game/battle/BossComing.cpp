/*
 * Shows the boss warning and hands control back when its time is up. init stores the callback,
 * starts the sign and sound, and schedules goBack, which runs the callback and then removes the
 * layer.
 */
#include "game/battle/BossComing.h"

#include "game/data/GameConfigData.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"

using namespace engine;

BossComing* BossComing::create(std::function<void()> done)
{
    return createAutoreleased<BossComing>(std::move(done));
}

bool BossComing::init(std::function<void()> done)
{
    if (!Layer::init()) return false;
    _done = std::move(done);

    const Size win = Director::getInstance()->getWinSize();
    // Without the picture the warning still runs its full time, so the callback is not lost.
    if (Sprite* sign = Sprite::create(kPicture)) {
        sign->setPosition(win.width / 2, win.height * 3 / 4);
        sign->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 1.0f))));
        addChild(sign);
    }
    if (GameConfigData::sharedGameConfigData()->getEffectEnable()) AudioEngine::getInstance().playEffect(kSound);
    scheduleOnce(&BossComing::goBack, kDuration);
    return true;
}

void BossComing::goBack(float)
{
    // Taken out first: the callback may replace the scene or start another warning.
    std::function<void()> done = std::move(_done);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    _done = nullptr;
    if (done) done();
    removeFromParent();   // last: this may destroy the warning
}
