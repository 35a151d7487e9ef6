/*
 * Works out what happened in a battle by comparing its state after each step with the state kept
 * from the step before, and reports the differences as JSON events and running tallies. start()
 * takes the first state to compare with, afterStep() then runs the watchers once per frame, and
 * release() lets go of the battle and the objects held. The watchers run in a fixed order, because
 * the peaks are taken from the enemy list and the bullet count that the earlier ones leave behind.
 * Once a victory or defeat is seen, later steps change nothing.
 */
#include "game/sim/BattleObserver.h"

#include "game/battle/BossComing.h"
#include "game/battle/GameAwardShow.h"
#include "game/battle/NewGame.h"
#include "game/battle/TGSBLayer.h"
#include "game/battle/TGSLLayer.h"
#include "game/craft/Fighter.h"
#include "game/craft/WeaponGroup.h"
#include "game/craft/bullet/Bullet.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyBulletBase.h"
#include "game/enemy/EnemyFactory.h"
#include "game/enemy/EnemyLittle.h"
#include "game/enemy/EnemyMiddle.h"
#include "game/props/DropStone.h"
#include "game/props/PropBase.h"
#include "game/props/PropFactory.h"
#include "game/props/PropInvincibility.h"
#include "game/sim/BattleNames.h"
#include "game/sim/BattleRunner.h"
#include "game/sim/BattleView.h"
#include "game/widgets/JLTCLayer.h"

#include "engine/core/CachedCast.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Scene.h"

#include <algorithm>

using engine::cachedCast;
using engine::Node;
using engine::RefPtr;
using engine::Scene;

namespace {

// Whatever is neither a boss nor a middle enemy is named "little", the same split count() makes
// for the tallies.
const char* kindOf(const Enemy* enemy)
{
    if (cachedCast<const EnemyBoss>(enemy)) return "boss";
    if (cachedCast<const EnemyMiddle>(enemy)) return "middle";
    return "little";
}

void count(KindCounts& counts, const Enemy* enemy)
{
    if (cachedCast<const EnemyBoss>(enemy)) ++counts.boss;
    else if (cachedCast<const EnemyMiddle>(enemy)) ++counts.middle;
    else ++counts.little;
}

// Every prop that is not a PropInvincibility is reported as a level-up.
const char* propKind(const PropBase* prop) { return cachedCast<const PropInvincibility>(prop) ? "shield" : "levelup"; }

// Compares by address. That is sound because the kept lists hold references: an object that left
// the battle stays alive in the old list, so a new one cannot turn up at its address and be taken
// for it.
template <typename T> bool holds(const std::vector<RefPtr<T>>& list, const T* item)
{
    return std::any_of(list.begin(), list.end(), [item](const RefPtr<T>& held) { return held.get() == item; });
}

// Looks at direct children, not deeper in the tree. A null parent answers false, so the overlay
// checks also work without a scene.
template <typename T> bool hasChild(const Node* parent)
{
    if (!parent) return false;
    const auto& children = parent->getChildren();
    return std::any_of(children.begin(), children.end(), [](const Node* c) { return cachedCast<const T>(c); });
}

int bulletsOf(const WeaponGroup* group) { return group ? static_cast<int>(group->getBulletList().size()) : 0; }

int bulletsOf(const Fighter* fighter)
{
    if (!fighter) return 0;
    return bulletsOf(fighter->getBullet()) + bulletsOf(fighter->getSecondary()) + bulletsOf(fighter->getWingMan());
}

} // namespace

BattleObserver::BattleObserver() = default;
BattleObserver::~BattleObserver() = default;
BattleObserver& BattleObserver::operator=(BattleObserver&&) = default;

int BattleObserver::countNodes(const Node* root)
{
    return root ? static_cast<int>(root->getSubtreeNodeCount()) : 0;
}

// Without a sink the event is dropped, but the callers have already updated their tallies, so the
// counts do not depend on anyone listening.
void BattleObserver::emit(long frame, const char* name, JsonObject fields)
{
    if (!_sink) return;
    JsonObject event;
    event.add("frame", frame).add("event", name).merge(fields);
    _sink(event);
}

void BattleObserver::start(NewGame* battle)
{
    // The sink is moved aside first, since assigning a fresh observer resets every member and
    // would lose it.
    EventSink sink = std::move(_sink);
    *this = BattleObserver();
    _sink = std::move(sink);
    _battle = battle;
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The counters and the craft's life are read now so that the first step reports changes and
    // not the starting amounts: 3 charges here and 2 after the first step give one skill_used.
    _secKill = data->getSecKill();
    _shield = data->getInvincibility();
    if (Fighter* fighter = battle ? battle->getFighter() : nullptr) {
        _life = fighter->getLife();
        _armour = fighter->getArmour();
    }
    JsonObject fields;
    if (battle) fields.add("mode", modeName(battle->getMode())).add("stage", battle->getSetup().stage);
    emit(0, "battle_start", fields);
}

// Drops the references to the battle and its objects. The tallies and the result stay readable,
// and afterStep() returns at once from here on.
void BattleObserver::release()
{
    _battle = nullptr;
    _enemies.clear();
    _props.clear();
    _gems.clear();
}

void BattleObserver::afterStep(long frame, Scene* scene, const WavesSeen* seen)
{
    if (!_battle || _victory || _defeat) return;
    watchEnemies(frame);
    watchProps(frame);
    watchGems(frame, seen);
    watchCraft(frame);
    watchOverlays(frame, scene);
    watchPeaks(scene);
}

void BattleObserver::watchEnemies(long frame)
{
    EnemyFactory* waves = _battle->getEnemyFactory();
    if (!waves) return;
    const auto& now = waves->getAllEnemies();
    // An enemy that was listed last frame and is missing now counts as destroyed only if it is
    // dead; one that left in another way is passed over without an event.
    for (const auto& gone : _enemies) {
        if (holds(now, gone.get()) || !gone->isDead()) continue;
        count(_tally.destroyed, gone.get());
        emit(frame, "enemy_destroyed", JsonObject().add("kind", kindOf(gone.get())).add("score", gone->getScore()));
    }
    // New middle enemies are counted through the loop and reported as one group event after it,
    // while bosses and little ones get an event each.
    int newMiddles = 0;
    for (const auto& enemy : now) {
        if (holds(_enemies, enemy.get())) continue;
        count(_tally.spawned, enemy.get());
        if (cachedCast<EnemyBoss>(enemy.get()))
            emit(frame, "boss_spawned", JsonObject().add("life", enemy->getFullLife()));
        else if (cachedCast<EnemyMiddle>(enemy.get()))
            ++newMiddles;
        else
            emit(frame, "little_spawned", JsonObject().add("life", enemy->getFullLife()));
    }
    // A group comes down all at once: one to three middle enemies side by side.
    if (newMiddles > 0)
        emit(frame, "group_spawned",
             JsonObject().add("group", static_cast<int>(waves->getGroupCounter())).add("formation", newMiddles)
                 .add("wave", waves->getWaveNumber()));
    // Keeps references for the next step, when an enemy that has left the factory's list must
    // still answer isDead() and getScore().
    _enemies = now;
}

void BattleObserver::watchProps(long frame)
{
    EnemyFactory* waves = _battle->getEnemyFactory();
    PropFactory* factory = waves ? waves->getPropFactory() : nullptr;
    if (!factory) return;
    const auto& now = factory->getProps();
    for (const auto& gone : _props) {
        if (holds(now, gone.get())) continue;
        // A prop that fell all the way ends just below the bottom edge; one taken earlier was picked up.
        const float end = gone->getSprite() ? -gone->getSprite()->getContentSize().height / 2 : 0.0f;
        // With a sprite 40 high, end is -20: a prop last held at -19.5 or lower has fallen out,
        // while one at 300 was collected. The half point allows for a stop not exactly on the end.
        if (gone->getPositionY() <= end + 0.5f) continue;
        ++_tally.props;
        emit(frame, "prop_collected", JsonObject().add("kind", propKind(gone.get())));
    }
    // The timer and the boss showers release at the top edge, a shower as a level-up and a shield
    // together; a chance drop starts where its enemy died.
    std::vector<PropBase*> fresh;
    // Keeps the factory's order, which the shower test below relies on to find a level-up directly
    // followed by its shield.
    for (const auto& prop : now)
        if (!holds(_props, prop.get())) fresh.push_back(prop.get());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        PropBase* prop = fresh[i];
        const bool atTop = prop->getPositionY() >= 800.0f - 1.0f;
        // A level-up and then a shield, both at 799 or higher, make a shower. The other way round,
        // or with another prop between them, each is reported as a "timer" release. This prop's
        // own height is tested separately by atTop.
        const bool pairStart = i + 1 < fresh.size() && !cachedCast<PropInvincibility>(prop) &&
                               cachedCast<PropInvincibility>(fresh[i + 1]) &&
                               fresh[i + 1]->getPositionY() >= 800.0f - 1.0f;
        const char* cause = !atTop ? "chance" : "timer";
        if (atTop && pairStart) {
            emit(frame, "prop_released", JsonObject().add("kind", "levelup").add("cause", "shower"));
            emit(frame, "prop_released", JsonObject().add("kind", "shield").add("cause", "shower"));
            // Skips the shield just reported with its level-up; otherwise the next pass would
            // report it again as a timer release.
            ++i;
            continue;
        }
        emit(frame, "prop_released", JsonObject().add("kind", propKind(prop)).add("cause", cause));
    }
    _props = now;
}

void BattleObserver::watchGems(long frame, const WavesSeen* seen)
{
    // Cleared before the early return, so that without a factory watchPeaks() sees no bullets
    // instead of last frame's number.
    _enemyBullets = 0;
    EnemyFactory* waves = _battle->getEnemyFactory();
    if (!waves) return;
    // One walk over the waves' children finds the gems and counts the enemy bullets (for the peaks),
    // unless reading the view has just walked them.
    std::vector<RefPtr<DropStone>> now;
    // The counts already gathered are used only if they come from this battle's factory; otherwise
    // the children are walked here.
    if (seen && seen->waves == waves) {
        _enemyBullets = static_cast<int>(seen->enemyBullets);
        for (DropStone* gem : seen->gems) now.emplace_back(gem);
    } else {
        for (Node* child : waves->getChildren()) {
            if (cachedCast<EnemyBulletBase>(child)) ++_enemyBullets;
            else if (auto* gem = cachedCast<DropStone>(child)) now.emplace_back(gem);
        }
    }
    for (const auto& gone : _gems) {
        // A gem that disappeared without being caught is dropped from the list and not counted.
        if (holds(now, gone.get()) || !gone->isCaught()) continue;
        ++_tally.gems;
        emit(frame, "gem_collected", JsonObject().add("colour", gone->getColour()));
    }
    // The swap avoids a copy; the old list goes with the local, releasing the gems that left.
    _gems.swap(now);
}

void BattleObserver::watchCraft(long frame)
{
    if (Fighter* fighter = _battle->getFighter()) {
        const int life = fighter->getLife(), armour = fighter->getArmour();
        // Life and armour are summed so that a hit absorbed by armour counts too. From life 3,
        // armour 2 to life 3, armour 0 the loss is 2: one hit of damage 2 normally, two hits of
        // damage 1 in attacked-times mode. A gain makes the loss negative and gives no hit.
        const int lost = (_life + _armour) - (life + armour);
        // Training counts hits, one life each, and two bullets may land in one frame.
        const int hits = lost <= 0 ? 0 : fighter->isAttackedTimesMode() ? lost : 1;
        // The division by hits inside is safe because the body does not run when hits is 0.
        for (int i = 0; i < hits; ++i) {
            ++_tally.hits;
            emit(frame, "fighter_hit",
                 JsonObject().add("damage", lost / hits).add("life", life).add("armour", armour));
        }
        _life = life;
        _armour = armour;
    }
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // One event per charge spent: a drop from 3 to 1 reports two uses.
    for (int left = data->getSecKill(); left < _secKill; --_secKill) {
        ++_tally.skills;
        emit(frame, "skill_used", JsonObject().add("kind", "secKill"));
    }
    for (int left = data->getInvincibility(); left < _shield; --_shield) {
        ++_tally.skills;
        emit(frame, "skill_used", JsonObject().add("kind", "shield"));
    }
    // The loops handle drops only, so a counter that went up is taken over here, and later uses
    // are measured from the higher number.
    _secKill = data->getSecKill();
    _shield = data->getInvincibility();
}

void BattleObserver::watchOverlays(long frame, Scene* scene)
{
    const bool warning = hasChild<BossComing>(scene);
    // Reports on the frame the warning appears, not on each frame it stays up.
    if (warning && !_warningShown) emit(frame, "boss_warning");
    _warningShown = warning;

    const bool popup = hasChild<JLTCLayer>(scene);
    if (popup && !_popupShown) {
        JsonObject items;
        // Adds what a total changed by since the last popup, then moves the mark: a coin total of
        // 120 at one popup and 200 at the next gives 80. Unchanged totals are left out of the
        // event.
        auto item = [&items](const char* name, int now, int& before) {
            if (now != before) items.add(name, now - before);
            before = now;
        };
        item("coin", _battle->getCoinTotal(), _coin);
        item("exp", _battle->getEXPTotal(), _exp);
        item("diamond", _battle->getDiamondTotal(), _diamond);
        item("stone", _battle->getStoneTotal(), _stone);
        item("medal", _battle->getMedalTotal(), _medal);
        const EnemyFactory* waves = _battle->getEnemyFactory();
        emit(frame, "wave_reward", JsonObject().add("wave", waves ? waves->getWaveNumber() : 0).add("items", items));
    }
    _popupShown = popup;

    // The victory layer is looked for under the battle, the defeat layers under the scene. Victory
    // is tested first, so it wins if both are present on one frame.
    if (hasChild<TGSLLayer>(_battle.get())) {
        _victory = true;
        _endFrame = frame;
        _stars = _battle->getStars();
        emit(frame, "victory", JsonObject().add("stars", _stars).add("score", _battle->getVictoryScore()));
    } else if (hasChild<TGSBLayer>(scene) || hasChild<GameAwardShow>(scene)) {
        _defeat = true;
        _endFrame = frame;
        const Fighter* fighter = _battle->getFighter();
        emit(frame, "defeat", JsonObject().add("score", fighter ? fighter->getScore() : 0));
    }
}

void BattleObserver::watchPeaks(Scene* scene)
{
    _tally.peakEnemies = std::max(_tally.peakEnemies, static_cast<int>(_enemies.size()));
    _tally.peakEnemyBullets = std::max(_tally.peakEnemyBullets, _enemyBullets);
    // The clones' bullets count towards the player's peak along with the craft's own.
    int playerBullets = bulletsOf(_battle->getFighter());
    for (const auto& clone : _battle->getClones()) playerBullets += bulletsOf(clone.get());
    _tally.peakPlayerBullets = std::max(_tally.peakPlayerBullets, playerBullets);
    _tally.peakNodes = std::max(_tally.peakNodes, countNodes(scene));
}
