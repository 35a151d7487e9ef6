/*
 * Runs a battle's waves from timers. startAddEnemy looks up the stage record, spawns its first
 * group and starts Refresh, which waits until the middle enemies are gone and then brings on the
 * next group, the boss or the end of the stage. A spawned enemy enters both _allEnemies and the
 * list of its own type. It leaves through removeEnemy, either at the end of its path or from
 * blowupEnemy, which first gives out score, explosion and power-up; the gems then fall around the
 * shared _explosion point.
 */
#include "game/enemy/EnemyFactory.h"

#include "game/support/Random.h"
#include "game/combat/BattleEvents.h"
#include "game/combat/PlayerCraft.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyLittle.h"
#include "game/enemy/EnemyMiddle.h"
#include "game/props/DropStone.h"
#include "game/props/PropFactory.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

// Not an owning pointer: init sets it and the destructor clears it.
EnemyFactory* s_instance = nullptr;

const char* const Enemy_CSB[] = {"enemy_1.csb", "enemy_2.csb", "enemy_3.csb", "enemy_4.csb", "enemy_5.csb"};

constexpr float kLittleInterval = 0.5f;
constexpr float kRefreshSeconds = 1.5f;
// Counted from the Refresh call that finds the group gone, so up to 1.5 s of polling comes on top
// of it.
constexpr float kNextGroupSeconds = 4.0f;
constexpr float kBossWarningDelay = 3.0f;
constexpr float kRewardDelay = 3.0f;
constexpr float kNextWaveDelay = 3.0f;
constexpr float kDropSeconds = 0.1f;
constexpr float kEntrySeconds = 0.5f;
constexpr float kExitSeconds = 1.0f;

// Small enemies: one of five lanes 96 apart, from the top edge to the bottom in 5 s.
constexpr float kLittleTop = 800.0f;
constexpr float kLittleFall = 800.0f;
constexpr float kLittleFallSeconds = 5.0f;
constexpr float kLaneFirst = 48.0f;
constexpr float kLaneStep = 96.0f;
constexpr int kLittleExplosionEnd = 15;
constexpr float kSmallExplosionScale = 0.5f;
// The pair of a two-enemy group meets 240 in from each side.
constexpr float kPairEntry = 240.0f;

GameConfigData* data()
{
    return GameConfigData::sharedGameConfigData();
}

// Shared by bulletImage and picturesFor, so that a picture that can be drawn at random is also in
// the list.
constexpr int kEnemyBulletPictures = 16;

std::string bulletImage()
{
    char file[32];
    std::snprintf(file, sizeof file, "bullet/enemy/%d.png", getRand(1, kEnemyBulletPictures));
    return file;
}

} // namespace

EnemyFactory* EnemyFactory::getInstance()
{
    return s_instance;
}

EnemyFactory* EnemyFactory::create(const BattleSetup& setup)
{
    return createAutoreleased<EnemyFactory>(setup);
}

namespace {

// The stage index the first wave of `setup` plays.
int firstStageIndex(const BattleSetup& setup)
{
    const int unlocked = data()->getMaxUnLockLevel();
    switch (setup.mode) {
    // Starts three stages below the unlocked level, but not below 0: level 3 gives 0, level 10
    // gives 7.
    case GAMETPYE_WJ: return unlocked <= 3 ? 0 : unlocked - 3;
    // Can pass kLastStage, so callers clamp the result before looking up a record.
    case GAMETPYE_LBC: return unlocked + 1;
    default: return setup.stage;
    }
}

} // namespace

// Gathers the layouts first and then their pictures, dropping duplicates at both steps because
// stages share layouts. The order of first appearance is kept.
std::vector<std::string> EnemyFactory::picturesFor(const BattleSetup& setup)
{
    std::vector<std::string> layouts(std::begin(Enemy_CSB), std::end(Enemy_CSB));
    auto addLayout = [&layouts](int index) {
        const BossFileAndAni* entry = data()->getBossFileAndAni(index);
        if (entry && std::find(layouts.begin(), layouts.end(), entry->file) == layouts.end())
            layouts.push_back(entry->file);
    };
    // The same clamp as getPlayedStage, so the list begins with the stage that will really be
    // played.
    const int first = std::clamp(firstStageIndex(setup), 0, kLastStage);
    const int last = setup.mode == GAMETPYE_CG ? first : kLastStage;
    for (int stage = first; stage <= last; ++stage) {
        const LevelData* level = data()->getLevelDataByLevel(stage);
        if (!level) continue;
        for (const SoldierData* group : level->groups)
            if (group) addLayout(group->soldier.index);
        if (level->boss) addLayout(level->boss->index);
    }
    std::vector<std::string> pictures;
    for (const std::string& layout : layouts)
        for (std::string& picture : LayoutReader::pictureFiles(layout))
            if (std::find(pictures.begin(), pictures.end(), picture) == pictures.end()) pictures.push_back(std::move(picture));
    for (int i = 1; i <= kEnemyBulletPictures; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "bullet/enemy/%d.png", i);
        pictures.emplace_back(file);
    }
    return pictures;
}

bool EnemyFactory::init(const BattleSetup& setup)
{
    if (!Layer::init()) return false;
    _setup = setup;
    _waveNumber = 1;
    _stageIndex = firstStageIndex(setup);
    _propFactory = PropFactory::create(setup);
    if (!_propFactory) return false;
    addChild(_propFactory);
    // Published only after every step that can fail, so a director whose init fails never replaces
    // the current one.
    s_instance = this;
    EnemyRoster::setCurrent(this);
    return true;
}

EnemyFactory::~EnemyFactory()
{
    // A newer director may already have taken the slot; clearing it then would hide the live one.
    if (s_instance == this) s_instance = nullptr;
}

int EnemyFactory::getPlayedStage() const
{
    return std::clamp(_stageIndex, 0, kLastStage);
}

Node* EnemyFactory::liveEnemySprite(std::size_t index) const
{
    return index < _allEnemies.size() ? _allEnemies[index]->getSprite() : nullptr;
}

void EnemyFactory::startAddEnemy()
{
    // Resets what the previous wave left behind, since nextWave comes through here again for each
    // chained stage.
    _succeed = false;
    _groupCounter = 0;
    _levelData = data()->getLevelDataByLevel(getPlayedStage());
    if (!_levelData) {
        NG_LOG_WARN("EnemyFactory: no record for stage %d, no enemies", getPlayedStage());
        return;
    }
    // Group 0 comes at once; Refresh counts up before it looks, so its first spawn is group 1.
    if (!_levelData->groups.empty()) addEnemyMiddle(&_levelData->groups[0]->soldier);
    if (_setup.mode != GAMETPYE_LBC) schedule(&EnemyFactory::addEnemyLittle, kLittleInterval);
    schedule(&EnemyFactory::Refresh, kRefreshSeconds);
}

void EnemyFactory::Refresh(float)
{
    // Only middle enemies hold the stage back; small ones still on screen do not.
    if (!_middleEnemies.empty() || !_levelData) return;
    // With three groups and a boss, the counter reaches 1 and 2 for the remaining groups and 3 for
    // the boss. From 4 on, the last branch waits for the boss to be gone. Without a boss, 3
    // already ends the stage.
    ++_groupCounter;
    const std::size_t groups = _levelData->groups.size();
    if (_groupCounter < groups) {
        // The middle list stays empty during the pause, so a running Refresh would count on and
        // skip groups. The timer below starts it again after the spawn.
        unschedule(&EnemyFactory::Refresh);
        Soldier* next = &_levelData->groups[_groupCounter]->soldier;
        scheduleOnce(
            [this, next](float) {
                addEnemyMiddle(next);
                schedule(&EnemyFactory::Refresh, kRefreshSeconds);
            },
            kNextGroupSeconds, kMiddleTimerKey);
    } else if (_groupCounter == groups && _levelData->boss) {
        unschedule(&EnemyFactory::addEnemyLittle);
        // Polling rests until addBossWarning has spawned the boss; otherwise the next call would
        // find no boss and end the stage.
        unschedule(&EnemyFactory::Refresh);
        scheduleOnce(&EnemyFactory::addBossWarning, kBossWarningDelay);
    } else if (_bosses.empty()) {
        unschedule(&EnemyFactory::Refresh);
        // A stage battle stops here with the flag set; the other modes go on through rewardWave
        // and nextWave, 3 s apart.
        if (_setup.mode == GAMETPYE_CG)
            _succeed = true;
        else
            scheduleOnce(&EnemyFactory::rewardWave, kRewardDelay);
    }
}

void EnemyFactory::addBossWarning(float)
{
    Boss* boss = _levelData ? _levelData->boss : nullptr;
    Node* battle = getParent();
    BattleEvents* events = dynamic_cast<BattleEvents*>(battle);
    if (!events) {
        addEnemyBoss(boss);
        schedule(&EnemyFactory::Refresh, kRefreshSeconds);
        return;
    }
    // The battle freezes under the warning and comes back when it has played.
    battle->onExit();
    // Both references live in the callback, so director and battle still exist when the warning
    // ends, even if the battle has been left by then.
    RefPtr<EnemyFactory> self(this);
    RefPtr<Node> battleHold(battle);
    events->showBossWarning([self, battleHold, boss] {
        // A battle that has been taken down meanwhile stays down.
        if (self->getParent() != battleHold.get() || !battleHold->getScene()) return;
        // The battle must run again before the boss is added and Refresh is scheduled.
        battleHold->onEnter();
        self->addEnemyBoss(boss);
        self->schedule(&EnemyFactory::Refresh, kRefreshSeconds);
    });
}

void EnemyFactory::rewardWave(float)
{
    if (auto* events = dynamic_cast<BattleEvents*>(getParent())) events->rewardPerWave(_waveNumber);
    // Scheduled whether or not a parent took the reward, so the chain of waves does not depend on
    // BattleEvents.
    scheduleOnce(&EnemyFactory::nextWave, kNextWaveDelay);
}

void EnemyFactory::nextWave(float)
{
    // Grows without a limit; getPlayedStage holds it to the table, so index 90 plays stage 89
    // again.
    ++_stageIndex;
    ++_waveNumber;
    startAddEnemy();
}

// Takes care of the common list only; each spawner adds the enemy to the list of its type
// afterwards.
void EnemyFactory::addEnemy(Enemy* enemy)
{
    addChild(enemy);
    _allEnemies.emplace_back(enemy);
    ++_enemyListVersion;
}

void EnemyFactory::addEnemyLittle(float)
{
    const std::string file = Enemy_CSB[getRand(0, 4)];
    // The set-up's stage, which stays the same while _stageIndex advances. Stage 4 gives life 1,
    // attack power 50 and score 100.
    const int stage = _setup.stage;
    EnemyLittle* enemy = EnemyLittle::create(file, 1, (stage + 1) * 10, (stage + 1) * 20);
    if (!enemy) return;
    Node* sprite = enemy->getSprite();
    // Lane centres are 48, 144, 240, 336 and 432.
    sprite->setPosition(kLaneFirst + kLaneStep * static_cast<float>(getRand(0, 4)), kLittleTop);
    // The sprite moves, not the enemy node, so the last step receives the sprite and
    // removeEnemyByChild finds the enemy as its parent.
    sprite->runAction(Sequence::create(MoveBy::create(kLittleFallSeconds, Vec2(0, -kLittleFall)),
                                       CallFuncN::create([this](Node* node) { removeEnemyByChild(node); })));
    addEnemy(enemy);
    _littleEnemies.emplace_back(enemy);
}

void EnemyFactory::addEnemyMiddle(Soldier* soldier)
{
    if (!soldier) return;
    const BossFileAndAni* entry = data()->getBossFileAndAni(soldier->index);
    if (!entry) {
        NG_LOG_WARN("EnemyFactory: group with unknown animation entry %d skipped", soldier->index);
        return;
    }
    // Formations exist for one, two or three enemies; any other number spawns nothing.
    if (soldier->num < 1 || soldier->num > 3) return;
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    // Drawn once, so the whole group fires the same picture.
    const std::string image = bulletImage();

    for (int i = 0; i < soldier->num; ++i) {
        EnemyMiddle* enemy =
            EnemyMiddle::create(soldier->index, entry->file, image, soldier->nLife, soldier->attackPower,
                                soldier->score, soldier->movingSpeed, soldier->launchSpeed);
        if (!enemy) continue;
        enemy->setVBallistic(soldier->ballistic);
        enemy->setPropChance(soldier->propChance);
        Node* sprite = enemy->getSprite();
        const Size box = sprite->getBoundingBox().size;
        const float w = box.width, h = box.height;

        std::vector<FiniteTimeAction*> steps;
        // Ends just below the screen. With H 800 and h 100, a lone enemy starts at y 850, drops to
        // 650 and leaves 700 further down at -50, its top on the bottom edge.
        Vec2 exit(0, -3 * H / 4 - h);
        if (soldier->num == 1) {
            sprite->setPosition(W / 2, H + h / 2);
            steps.push_back(MoveBy::create(kEntrySeconds, Vec2(0, -H / 4)));
        } else if (soldier->num == 2) {
            const bool left = i == 0;
            // Starts just outside its side, at the height a lone enemy drops to, so the same exit
            // fits.
            sprite->setPosition(left ? -w / 2 : W + w / 2, 3 * H / 4 + h / 2);
            steps.push_back(MoveBy::create(kEntrySeconds, Vec2(left ? kPairEntry : -kPairEntry, 0)));
        } else {
            const bool middle = i == 1;
            sprite->setPosition(W / 4, H + h / 2);
            // All three come in at W/4; the middle one drops h further and so hangs one height
            // below its neighbours.
            steps.push_back(MoveBy::create(kEntrySeconds, Vec2(0, -(H / 4 + (middle ? h : 0)))));
            // Spreads them to W/4, W/2 and 3W/4. The first moves by zero, which keeps its firing
            // in time with the others.
            steps.push_back(MoveBy::create(kEntrySeconds, Vec2(static_cast<float>(i) * W / 4, 0)));
            // Already h lower, so it needs h less to end at the same place.
            if (middle) exit = Vec2(0, -3 * H / 4);
        }
        steps.push_back(CallFuncN::create([enemy](Node* node) { enemy->startShoot(node); }));
        // leaveTime is how long the enemy fires before it flies off.
        steps.push_back(DelayTime::create(static_cast<float>(soldier->leaveTime)));
        steps.push_back(CallFuncN::create([enemy](Node* node) { enemy->stopShoot(node); }));
        steps.push_back(MoveBy::create(kExitSeconds, exit));
        steps.push_back(CallFuncN::create([this](Node* node) { removeEnemyByChild(node); }));
        sprite->runAction(Sequence::create(steps));

        addEnemy(enemy);
        _middleEnemies.emplace_back(enemy);
    }
}

void EnemyFactory::addEnemyBoss(Boss* record)
{
    if (!record) return;
    const BossFileAndAni* entry = data()->getBossFileAndAni(record->index);
    if (!entry) {
        NG_LOG_WARN("EnemyFactory: boss with unknown animation entry %d skipped", record->index);
        return;
    }
    EnemyBoss* boss =
        EnemyBoss::create(record->index, entry->file, bulletImage(), record->nLife, record->attackPower,
                          record->score, record->movingSpeed, record->launchSpeed);
    if (!boss) return;
    boss->setVBallistic(record->ballistic);
    addEnemy(boss);
    _bosses.emplace_back(boss);
    // Needs the boss on the layer already, hence after addEnemy.
    boss->enemyRunAction();
    if (auto* events = dynamic_cast<BattleEvents*>(getParent())) events->showBossHP();
}

void EnemyFactory::blowupEnemy(Enemy* enemy)
{
    // The dead flag makes the reward a one-time matter when several hits land on one enemy.
    if (!enemy || enemy->isDead()) return;
    enemy->setDead(true);
    RefPtr<Enemy> keep(enemy);

    if (PlayerCraft* craft = PlayerCraft::current()) craft->addScore(enemy->getScore());
    // Kept in a member because the timed gem drops still need it after the enemy and its sprite
    // are gone.
    _explosion = enemy->getSprite()->getPosition();

    int gems = 0;
    explode(enemy, gems);

    auto* middle = dynamic_cast<EnemyMiddle*>(enemy);
    if (middle && middle->getPropChance() > 0)
        _propFactory->addPropByChance(middle->getPropChance(), _explosion);

    removeEnemy(enemy);
    setsrand();

    // Drops still pending from an earlier explosion land here instead; this one adds none.
    if (gems < 1 || isScheduled(&EnemyFactory::dropStone)) return;
    dropStone(0.0f);
    // One gem has just fallen and the count gives repeats after the first timed call: for 4 gems
    // it is 2, which makes three more.
    if (gems > 1) schedule(&EnemyFactory::dropStone, kDropSeconds, static_cast<unsigned>(gems - 2), 0.0f);
}

void EnemyFactory::explode(Enemy* enemy, int& gems)
{
    // A separate node built from the enemy's layout, so the death animation plays on after the
    // enemy is removed.
    Node* blast = LayoutReader::createNode(enemy->getLayoutFile());
    blast->setPosition(_explosion);
    Timeline* timeline = LayoutReader::createTimeline(enemy->getLayoutFile());
    blast->runAction(timeline);

    // Small enemies keep this range; a boss or middle enemy takes its entry's death range if its
    // index is not 0 and the entry exists.
    FrameRange range{0, kLittleExplosionEnd};
    bool loud = false;
    int index = 0;
    if (auto* boss = dynamic_cast<EnemyBoss*>(enemy)) {
        index = boss->getIndex();
        gems = getRand(15, 20);
        loud = true;
    } else if (auto* middle = dynamic_cast<EnemyMiddle*>(enemy)) {
        index = middle->getIndex();
        gems = getRand(2, 4);
        loud = true;
        blast->setScale(kSmallExplosionScale);
    } else {
        gems = getRand(1, 2);
        blast->setScale(kSmallExplosionScale);
    }
    if (index != 0) {
        if (const BossFileAndAni* entry = data()->getBossFileAndAni(index)) range = entry->death;
    }
    Node* held = blast;
    // The blast removes itself on its last frame; nothing else here keeps track of it.
    timeline->setLastFrameCallFunc([held] { held->removeFromParentAndCleanup(true); });
    timeline->gotoFrameAndPlay(range.start, range.end, false);
    addChild(blast);

    if (loud && data()->getEffectEnable()) {
        AudioEngine::getInstance().playEffect(kBlastSound);
        AudioEngine::getInstance().playEffect(kBlastSound);
    }
}

void EnemyFactory::dropStone(float)
{
    DropStone* gem = DropStone::create();
    if (!gem) return;
    // Scatters the gems up to 20 to each side: an explosion at x 200 drops them between 180 and
    // 220.
    const float dx = static_cast<float>(getRand(-20, 20));
    const float dy = static_cast<float>(getRand(-20, 20));
    gem->setPosition(_explosion.x + dx, _explosion.y + dy);
    addChild(gem);
}

// Matches by identity and reports whether the enemy was listed, which removeEnemy uses to decide
// on the version.
template <typename T> bool EnemyFactory::eraseFrom(std::vector<RefPtr<T>>& list, const Enemy* enemy)
{
    auto found =
        std::find_if(list.begin(), list.end(), [enemy](const RefPtr<T>& e) { return e.get() == enemy; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

void EnemyFactory::removeEnemy(Node* node)
{
    auto* enemy = dynamic_cast<Enemy*>(node);
    if (!enemy) return;
    RefPtr<Enemy> keep(enemy); // the lists and the layer may hold the last references
    enemy->removeFromParentAndCleanup(true);
    if (auto* little = dynamic_cast<EnemyLittle*>(enemy))
        eraseFrom(_littleEnemies, little);
    else if (auto* middle = dynamic_cast<EnemyMiddle*>(enemy))
        eraseFrom(_middleEnemies, middle);
    else if (auto* boss = dynamic_cast<EnemyBoss*>(enemy))
        eraseFrom(_bosses, boss);
    // An enemy already off the list leaves the version alone, so results kept for the list stay
    // valid.
    if (eraseFrom(_allEnemies, enemy)) ++_enemyListVersion;
}

void EnemyFactory::removeEnemyByChild(Node* node)
{
    // A sprite without a parent passes null on, which removeEnemy ignores.
    if (node) removeEnemy(node->getParent());
}
