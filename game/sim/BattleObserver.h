#pragma once

#include "engine/core/RefPtr.h"
#include "game/sim/JsonObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class DropStone;
struct WavesSeen;
class Enemy;
class NewGame;
class PropBase;

// Counts by enemy kind.
struct KindCounts {
    int little = 0;
    int middle = 0;
    int boss = 0;
};

// What one battle came to, counted frame by frame.
struct BattleTally {
    KindCounts spawned;
    KindCounts destroyed;
    int props = 0;    // collected
    int gems = 0;     // caught by the craft
    int skills = 0;   // used
    int hits = 0;     // taken by the craft
    int peakEnemies = 0;
    int peakEnemyBullets = 0;
    int peakPlayerBullets = 0;
    int peakNodes = 0;
};

// Watches a battle from outside after each step and turns what changed into events and counts:
// enemies appearing and going, props released and picked up, gems caught, hits on the craft, the
// skill charges spent, the wave rewards, and the end. It reads the battle's state (lists, counters,
// overlays); it never changes it. The objects it follows are held until the next frame, so it can
// still read a node the battle has just let go.
class BattleObserver {
public:
    // Gets each event as one JSON object: {"frame": N, "event": NAME, ...}.
    using EventSink = std::function<void(const JsonObject& event)>;

    BattleObserver();
    ~BattleObserver();
    BattleObserver& operator=(BattleObserver&&);

    void setSink(EventSink sink) { _sink = std::move(sink); }

    // The battle's first step is about to run.
    void start(NewGame* battle);
    // After the step of `frame` (0 is the first), with the scene running now; `seen`, where given,
    // is what reading the view of the scene as it is now found on the waves.
    void afterStep(long frame, engine::Scene* scene, const WavesSeen* seen = nullptr);

    // Lets go of the battle and what it followed (before the engine is reset).
    void release();

    bool isVictory() const { return _victory; }
    bool isDefeat() const { return _defeat; }
    long getEndFrame() const { return _endFrame; }
    int getStars() const { return _stars; }
    const BattleTally& getTally() const { return _tally; }

    // The nodes under `root`, itself included.
    static int countNodes(const engine::Node* root);

private:
    void emit(long frame, const char* name, JsonObject fields = {});
    void watchEnemies(long frame);
    void watchProps(long frame);
    void watchGems(long frame, const WavesSeen* seen);
    void watchCraft(long frame);
    void watchOverlays(long frame, engine::Scene* scene);
    void watchPeaks(engine::Scene* scene);

    EventSink _sink;
    engine::RefPtr<NewGame> _battle;
    std::vector<engine::RefPtr<Enemy>> _enemies;
    std::vector<engine::RefPtr<PropBase>> _props;
    std::vector<engine::RefPtr<DropStone>> _gems;
    int _enemyBullets = 0;   // on the waves this frame
    int _life = 0, _armour = 0;
    int _secKill = 0, _shield = 0;
    int _coin = 0, _exp = 0, _diamond = 0, _stone = 0, _medal = 0;
    bool _warningShown = false, _popupShown = false;
    bool _victory = false, _defeat = false;
    long _endFrame = -1;
    int _stars = 0;
    BattleTally _tally;
};
