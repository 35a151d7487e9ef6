#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/combat/BattleSetup.h"
#include "game/combat/EnemyRoster.h"

#include <cstdint>
#include <string>
#include <vector>

class Enemy;
class EnemyBoss;
class EnemyLittle;
class EnemyMiddle;
class PropFactory;
struct Boss;
struct LevelData;
struct Soldier;

// The wave director: the battle layer's child that owns every enemy. It plays a stage's groups (in
// stage mode the set-up's stage) one after another in their formations, streams small enemies down
// the screen, announces and spawns the boss, turns deaths into score, explosions, gems and
// power-ups, and tells the battle when the stage is won. In the endless and training modes it
// chains stages, asking the battle for a reward after each one.
//
// What it asks of the battle goes through BattleEvents, found as its parent; without such a parent
// (tests, tools) those calls are skipped and the boss comes at once.
class EnemyFactory : public engine::Layer, public EnemyRoster {
public:
    // The last stage whose record exists; endless and training play it again past the end.
    static constexpr int kLastStage = 89;

    static constexpr const char* kMiddleTimerKey = "ADDEnemyMiddle";
    static constexpr const char* kBlastSound = "music/blast0.mp3";

    // The director most recently built, while it exists.
    static EnemyFactory* getInstance();

    // The director of a battle started with `setup`, and its prop spawner.
    static EnemyFactory* create(const BattleSetup& setup);
    // The pictures the enemies of the battle `setup` starts can show, each once: the small
    // enemies', the groups' and bosses' layouts of every stage it can play (a stage battle its
    // own; endless and training each stage from the first they play on), and every enemy bullet.
    static std::vector<std::string> picturesFor(const BattleSetup& setup);
    using engine::Layer::init;
    bool init(const BattleSetup& setup);
    ~EnemyFactory() override;

    // Starts (or restarts) play of the current stage.
    void startAddEnemy();
    // Whether a stage-mode stage is won.
    bool IsSucceed() const { return _succeed; }
    // Destroys an enemy with its reward: score, explosion, gems, maybe a power-up. An enemy
    // already counted as destroyed is left alone.
    void blowupEnemy(Enemy* enemy);
    // Removal without reward; anything but an enemy is ignored.
    void removeEnemy(engine::Node* node);
    // Removes the enemy whose sprite is `node` (the last step of a sprite's movement).
    void removeEnemyByChild(engine::Node* node);

    // Timed steps.
    void addEnemyLittle(float dt);
    void Refresh(float dt);
    void addBossWarning(float dt);
    void rewardWave(float dt);
    void nextWave(float dt);
    void dropStone(float dt);

    // Spawners; a null record spawns nothing.
    void addEnemyMiddle(Soldier* soldier);
    void addEnemyBoss(Boss* boss);

    // Every living enemy in spawn order: what the battle's collisions walk.
    const std::vector<engine::RefPtr<Enemy>>& getAllEnemies() const { return _allEnemies; }
    // Changes whenever an enemy joins or leaves getAllEnemies(), so what was worked out from the
    // list can be kept until then.
    std::uint64_t getEnemyListVersion() const { return _enemyListVersion; }
    const std::vector<engine::RefPtr<EnemyLittle>>& getEnemyLittles() const { return _littleEnemies; }
    const std::vector<engine::RefPtr<EnemyMiddle>>& getEnemyMiddles() const { return _middleEnemies; }
    // The living bosses; the last one is the boss whose bar the battle shows.
    const std::vector<engine::RefPtr<EnemyBoss>>& getEnemyBosses() const { return _bosses; }
    PropFactory* getPropFactory() const { return _propFactory; }

    GAMETPYE getMode() const { return _setup.mode; }
    const BattleSetup& getSetup() const { return _setup; }
    // The stage index of the current wave; it may pass the last stage in endless and training.
    int getStageIndex() const { return _stageIndex; }
    // The stage whose record is played: the stage index, held to the table.
    int getPlayedStage() const;
    int getWaveNumber() const { return _waveNumber; }
    unsigned getGroupCounter() const { return _groupCounter; }
    const LevelData* getLevelData() const { return _levelData; }
    engine::Vec2 getExplosionPosition() const { return _explosion; }

    // EnemyRoster.
    std::size_t liveEnemyCount() const override { return _allEnemies.size(); }
    engine::Node* liveEnemySprite(std::size_t index) const override;

    EnemyFactory() = default; // for createAutoreleased<T>(); use create()

private:
    void addEnemy(Enemy* enemy);
    void explode(Enemy* enemy, int& gems);
    template <typename T> static bool eraseFrom(std::vector<engine::RefPtr<T>>& list, const Enemy* enemy);

    std::vector<engine::RefPtr<Enemy>> _allEnemies;
    std::uint64_t _enemyListVersion = 0;
    PropFactory* _propFactory = nullptr; // child
    LevelData* _levelData = nullptr;     // owned by the data store
    unsigned _groupCounter = 0;
    bool _succeed = false;
    engine::Vec2 _explosion;
    std::vector<engine::RefPtr<EnemyLittle>> _littleEnemies;
    std::vector<engine::RefPtr<EnemyMiddle>> _middleEnemies;
    std::vector<engine::RefPtr<EnemyBoss>> _bosses;
    BattleSetup _setup;
    int _stageIndex = 0;
    int _waveNumber = 1;
};
