/*
 * Sets up stage 89's boss battle in a headless engine and holds it at full load for the
 * benchmarks. A successful start() has to come first, since step() and census() use the battle
 * pointer it finds in the running scene without checking it. From then on each step() restores the
 * peak and runs one engine frame, while census() only counts what that frame left. The profile
 * lives in the shared GameConfigData, but its save file goes into a scratch folder that lasts as
 * long as the fight.
 */
#include "bench/battle/BossFight.h"

#include "game/support/GameInfo.h"
#include "game/battle/BattleScene.h"
#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/craft/bullet/Bullet.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyBulletBase.h"
#include "game/enemy/EnemyFactory.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// 72,000 frames; the failure message in start() spells out the twenty minutes and has to change
// with it.
constexpr long kMaxFramesToBoss = 60L * 60 * 20;   // twenty simulated minutes
constexpr float kNeverHitSeconds = 1.0e7f;
constexpr int kMaximumFireStage = 4;

} // namespace

std::string gameAssetRoot()
{
    const engine::AssetTreeSearch assets = findGameAssets();
    return assets.found;
}

BossFight::BossFight() = default;

BossFight::~BossFight()
{
    // The engine is torn down while the save file's folder still exists. The error code keeps a
    // failed removal from throwing out of the destructor.
    _engine.reset();
    if (!_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
}

std::string BossFight::start(int fighterType)
{
    const std::string root = gameAssetRoot();
    if (root.empty()) return "no asset tree (set NG_ASSET_ROOT or build the assets)";
    engine::FileUtils::getInstance().addSearchPath(root);
    _engine = std::make_unique<engine::HeadlessEngine>();
    // A fixed seed and clock let the same fighter type replay the same fight, which comparing its
    // pictures with a reference relies on.
    engine::HeadlessEngine::seedRandom(89);
    _engine->setWallClock(1798761600L);

    char pattern[] = "/tmp/ng-bench-XXXXXX";
    if (!mkdtemp(pattern)) return "no scratch folder";
    _folder = pattern;
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The config object is shared by every fight in the process, so a default-built profile is
    // loaded over it to wipe the levels and upgrades set for the previous fighter.
    GameConfigData fresh;
    const std::string profile = fresh.buildSaveDocument();
    data->loadSaveDocument(profile.data(), profile.size());
    data->setSaveFilePath(_folder + "/" + GameConfigData::kSaveFileName);
    if (!data->getLevelDataByLevel(0)) data->loadLevels();
    if (!data->getLevelDataByLevel(kStage)) return "no record for stage 89";
    data->setNewHandStep(2);
    data->setMusicEnable(false);
    data->setEffectEnable(false);
    if (data->getFighter(fighterType)->mCurLevel < 1) data->setFighterUnlock(fighterType);
    data->setCurFighter(fighterType);
    FighterData* record = data->getCurFighter();
    record->mCurLevel = Fighter_LEVEL_MAX[fighterType];
    record->mCurEMain = record->mCurESec = record->mCurEWM = record->mCurEBB = kWeaponLevelMax;
    while (data->getFighterStar() < kFighterStarMax) data->setFighterStarUp();

    // As the loading scene does before a battle.
    loadBattlePictures(BattleSetup::forStage(kStage));
    _engine->runScene(createBattleScene(BattleSetup::forStage(kStage)));
    engine::Scene* scene = _engine->runningScene();
    _battle = scene ? dynamic_cast<NewGame*>(scene->getChildByTag(NewGame::kTag)) : nullptr;
    if (!_battle || !_battle->getFighter() || !_battle->getFighter()->getBullet()) return "the battle could not be built";
    _battle->getFighter()->setInvincibilityTime(kNeverHitSeconds);

    EnemyFactory* waves = _battle->getEnemyFactory();
    // Steps the engine directly, so no copies are launched and nothing is topped up on the way to
    // the boss.
    for (; waves->getEnemyBosses().empty(); ++_framesToBoss) {
        if (_framesToBoss >= kMaxFramesToBoss) return "the boss did not come in twenty simulated minutes";
        if (waves->IsSucceed()) return "the stage was won before its boss came";
        _engine->step();
    }
    keepAtPeak();
    return "";
}

// Copies leave only once the count is zero, so a partly spent flight is not refilled. A negative
// loss heals: a boss at 700 of 1000 loses -300 and is full again.
void BossFight::keepAtPeak()
{
    Fighter* fighter = _battle->getFighter();
    if (fighter->getBullet()->getFireStage() < kMaximumFireStage) fighter->FighterLVUp(3);
    if (_battle->getCloneCount() == 0) _battle->secKill();
    for (const auto& boss : _battle->getEnemyFactory()->getEnemyBosses())
        if (boss->getLife() < boss->getFullLife()) boss->loseLife(boss->getLife() - boss->getFullLife());
}

void BossFight::step()
{
    keepAtPeak();
    _engine->step();
    ++_frame;
}

BossFight::Census BossFight::census() const
{
    Census census;
    auto count = [&census](Fighter* fighter) {
        // The casts give the three groups one pointer type for the list; a craft lacking one of
        // them is counted without it.
        for (WeaponGroup* group : {static_cast<WeaponGroup*>(fighter->getBullet()),
                                   static_cast<WeaponGroup*>(fighter->getSecondary()),
                                   static_cast<WeaponGroup*>(fighter->getWingMan())})
            if (group) census.playerBullets += static_cast<int>(group->getBulletList().size());
    };
    count(_battle->getFighter());
    for (const auto& clone : _battle->getClones()) count(clone.get());
    EnemyFactory* waves = _battle->getEnemyFactory();
    // Only direct children of the factory are looked at.
    for (engine::Node* child : waves->getChildren())
        if (dynamic_cast<EnemyBulletBase*>(child)) ++census.enemyBullets;
    census.enemies = static_cast<int>(waves->getAllEnemies().size());
    return census;
}
