/*
 * Brings power-ups into a battle and takes them out again. The spawn timer, the paired drop and
 * the chance drop all go through release, which parents the prop, lists it in _props and starts
 * its fall. The end of the fall and a pick-up both go through removeProp, which undoes the
 * parenting and the listing.
 */
#include "game/props/PropFactory.h"

#include "game/support/Random.h"
#include "game/data/GameConfigData.h"
#include "game/props/PropBase.h"
#include "game/props/PropInvincibility.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr float kFallSeconds = 4.0f;
}

PropFactory* PropFactory::create(const BattleSetup& setup)
{
    return createAutoreleased<PropFactory>(setup);
}

bool PropFactory::init(const BattleSetup& setup)
{
    if (!Layer::init()) return false;
    const LevelData* level = GameConfigData::sharedGameConfigData()->getLevelDataByLevel(setup.stage);
    if (!level) {
        NG_LOG_WARN("PropFactory: no record for stage %d, no timed props", setup.stage);
        // Still a success: addAllProp and addPropByChance work without the timer.
        return true;
    }
    _spawnInterval = level->propTime;
    // An interval of 0 would mean a prop every frame.
    if (_spawnInterval > 0) schedule(&PropFactory::addProp, static_cast<float>(_spawnInterval));
    return true;
}

PropBase* PropFactory::createRandomProp()
{
    if (getRand(1, 10) > 8) return PropInvincibility::create();
    return PropBase::create();
}

void PropFactory::release(PropBase* prop)
{
    if (!prop) return;
    addChild(prop);
    _props.emplace_back(prop);
    // The fall keeps the x the prop has now, so its position must be set before release. A picture
    // 60 high ends at y -30. The time is fixed, so a lower start falls more slowly.
    const Vec2 end(prop->getPositionX(), -prop->getSprite()->getContentSize().height / 2);
    prop->runAction(Sequence::create(MoveTo::create(kFallSeconds, end),
                                     CallFuncN::create([this](Node* node) { removeProp(node); })));
}

void PropFactory::addProp(float)
{
    release(createRandomProp());
}

void PropFactory::addAllProp()
{
    release(PropBase::create());
    release(PropInvincibility::create());
}

void PropFactory::addPropByChance(int chance, const Vec2& position)
{
    if (chance < 1) return;
    const int draw = getRand(1, 100);
    // A chance of 30 releases on draws 1 to 30, and 100 or more on any draw.
    if (std::min(chance, 100) < draw) return;
    PropBase* prop = createRandomProp();
    if (!prop) return;
    prop->setPosition(position);
    release(prop);
}

void PropFactory::blowupProp(PropBase* prop)
{
    if (!prop) return;
    RefPtr<PropBase> keep(prop);
    prop->useProp();
    removeProp(prop);
}

void PropFactory::removeProp(Node* prop)
{
    if (!prop) return;
    RefPtr<Node> keep(prop); // the list and the parent may hold the last references
    prop->removeFromParentAndCleanup(true);
    auto found = std::find_if(_props.begin(), _props.end(),
                              [prop](const RefPtr<PropBase>& p) { return p.get() == prop; });
    // Erasing shifts the later entries, so a loop over getProps() must not carry its iterators
    // across this call.
    if (found != _props.end()) _props.erase(found);
}
