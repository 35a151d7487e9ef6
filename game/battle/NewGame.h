#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/combat/BattleEvents.h"
#include "game/combat/BattleSetup.h"

#include <functional>
#include <vector>

namespace engine {
class Texture;
class Ref;
class Scene;
class Sprite;
namespace ui {
class LoadingBar;
class TextBMFont;
} // namespace ui
} // namespace engine

struct AWardItem;
class Enemy;
class EnemyFactory;
class Fighter;
class PropFactory;
class WeaponGroup;

// The battle's two skills, as the data store counts them.
enum SKILLTYPE {
    SKILL_Invincibility = 0, // shield: 8 s of invincibility
    SKILL_SecKill = 1,       // instant kill: five flying copies of the fighter
};

// The battle layer, one class for the three modes. It builds the head-up display "hxzd.csb",
// scrolls the two background tiles, mounts the fighter and the wave director, and drives the
// battle with two per-frame callbacks: update() (background, display, death check) and then
// gameUpdate() (hits, pick-ups, victory check).
//
// Pausing the battle is its stage-leave handler (onExit: its update stops and every timer,
// action and touch listener of the layer and its children sleeps); resuming is its stage-enter
// handler (onEnter). Overlays that pause it live in its scene, where they find it again as the
// scene's child with tag kTag.
class NewGame : public engine::Layer, public BattleEvents {
public:
    static constexpr int kTag = 1;
    static constexpr const char* kLayout = "hxzd.csb";
    static constexpr const char* kVictoryKey = "shengli";
    static constexpr float kVictoryDelay = 3.0f;
    static constexpr float kStageClearDelay = 1.0f;
    static constexpr float kShieldSeconds = 8.0f;
    static constexpr int kCloneCount = 5;

    // The battle layer alone, for createBattleScene (game/battle/BattleScene.h), which starts every
    // battle: it makes the set-up's stage the data store's current one and builds the scene.
    static NewGame* create(const BattleSetup& setup);
    using engine::Layer::init;
    bool init(const BattleSetup& setup);
    ~NewGame() override;

    // The running battle of the scene `node` is in, or nullptr.
    static NewGame* inSceneOf(engine::Node* node);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Pausing and resuming, for whoever lays something over the battle.
    void pauseBattle() { onExit(); }
    void resumeBattle() { onEnter(); }

    // --- the frame -------------------------------------------------------------------------
    void update(float dt) override;
    void gameUpdate(float dt);

    // --- collisions ------------------------------------------------------------------------
    // The middle half of a rectangle given in the battle's space, in world space.
    engine::Rect rectToHalf(const engine::Rect& rect);
    // One bullet against the enemies, in list order: the first one it touches takes `damage` (and
    // is destroyed when that uses up its life). A bullet outside the window hits nothing.
    bool bulletCollisionEnemy(engine::Sprite* bullet, int damage);
    // Each weapon group of `fighter` lands at most one bullet.
    void fighterCollisionEnemy(Fighter* fighter);
    // A flying copy's body: every enemy it touches loses the copy's attack; it never destroys.
    void enemyCollisionPlane(Fighter* clone);
    // The fighter's body meets at most one live enemy: both lose the other's attack.
    void enemyCollisionPlane();

    // --- skills, boss bar, rewards, end of battle ------------------------------------------
    void skillFirstCallback(engine::Ref* sender);
    void skillSecCallback(engine::Ref* sender);
    void secKill();
    void showBossHP(Enemy* boss);
    void updateBossHP(float dt);
    void gameOver();
    // The victory handler (key kVictoryKey), 3 s after the stage is won.
    void victory(float dt);
    void ToCGCG(float dt);
    // Stage mode's defeat: the defeat banner over the paused battle, then the stage-failed screen.
    void TOCGSB();
    void ToGameAwardShow(float dt);

    // BattleEvents, for the wave director.
    void rewardPerWave(int wave) override;
    // The bar of the wave director's latest boss.
    void showBossHP() override;
    void showBossWarning(std::function<void()> finished) override;

    // --- tutorial and pause ------------------------------------------------------------------
    void newHandProcess(float dt);
    void pauseCallback(engine::Ref* sender);

    // --- driving without a finger (keyboard, gamepad, tests) ----------------------------------
    // Moves the craft by `step`, the whole craft kept inside the visible area; nothing while paused.
    void moveCraftBy(const engine::Vec2& step);
    // The skill and pause buttons, as if tapped; nothing while paused.
    void pressSkill(SKILLTYPE skill);
    void pressPause();
    // Whether the battle runs (not paused by an overlay, a tip or its end).
    bool isBattleRunning() const { return isRunning(); }

    // --- state, for the overlays, tools and tests ---------------------------------------------
    GAMETPYE getMode() const { return _setup.mode; }
    const BattleSetup& getSetup() const { return _setup; }
    Fighter* getFighter() const { return _fighter; }
    EnemyFactory* getEnemyFactory() const { return _enemyFactory; }
    PropFactory* getPropFactory() const { return _propFactory; }
    Enemy* getBoss() const { return _boss.get(); }
    engine::Node* getLayoutRoot() const { return _root; }
    int getStars() const { return _stars; }
    // The score the victory was rated and stored with (the battle runs on under the banner).
    int getVictoryScore() const { return _victoryScore; }
    std::size_t getCloneCount() const { return _clones.size(); }
    const std::vector<engine::RefPtr<Fighter>>& getClones() const { return _clones; }
    bool isHalfLifeShowerGiven() const { return _halfLifeShowerGiven; }
    bool isTutorial() const { return _tutorial; }
    int getTutorialCounter() const { return _tutorialCounter; }
    int getEXPTotal() const { return _expTotal; }
    int getCoinTotal() const { return _coinTotal; }
    int getDiamondTotal() const { return _diamondTotal; }
    int getStoneTotal() const { return _stoneTotal; }
    int getMedalTotal() const { return _medalTotal; }
    engine::Sprite* getBackgroundTile(int index) const { return _tiles[index == 0 ? 0 : 1]; }

    NewGame() = default; // for createAutoreleased<T>(); use create()

private:
    void setUpDisplay();
    void scrollBackground();
    void refreshDisplay();
    bool weaponHits(WeaponGroup* group);
    // The bullets of `fighter`'s groups that left the window for good (they hit nothing more).
    void retireEscapedBullets(Fighter* fighter);
    // Enemy `index`'s box (getAllEnemies() order). During the collision step, when nothing moves,
    // each box is taken once and again only after the enemy list changed.
    engine::Rect enemyBox(std::size_t index);
    // Takes the boxes enemyBox() keeps (and the span they cover) if they are not taken yet or the
    // enemy list changed since.
    void takeEnemyBoxes();
    void addClone(float x);
    void removeClone(Fighter* clone);
    void setBossBarVisible(bool visible);
    void showRewardPopup(const std::vector<AWardItem>& items);
    // Shows a tutorial tip over the paused battle; its hand at `hand` runs `onHand` on the
    // battle after the tip is gone and the battle resumed.
    void showTip(engine::Node* tip, const engine::Vec2& hand, std::function<void(NewGame*)> onHand);
    engine::Vec2 buttonPoint(const char* name, const engine::Vec2& offset);

    // The battle's pictures found in the texture cache as it starts, held so the cache keeps them.
    std::vector<engine::RefPtr<engine::Texture>> _pictures;
    std::vector<engine::Rect> _enemyBoxes;
    std::uint64_t _enemyBoxesVersion = 0;
    bool _enemyBoxesKept = false;   // only inside gameUpdate(), which also keeps _toWorld
    engine::AffineTransform _toWorld;
    bool _enemyBoxesTaken = false;
    // The span the kept boxes cover, as far as their edges reach: a box outside it meets none.
    float _enemiesMinX = 0.0f, _enemiesMaxX = 0.0f, _enemiesMinY = 0.0f, _enemiesMaxY = 0.0f;
    bool _enemiesSpanKnown = false;   // false when a box is not a number
    Fighter* _fighter = nullptr;             // a child
    EnemyFactory* _enemyFactory = nullptr;   // a child
    PropFactory* _propFactory = nullptr;     // the wave director's child
    engine::RefPtr<Enemy> _boss;             // readable after the wave director let it go
    engine::Node* _root = nullptr;           // "hxzd.csb", a child
    int _stars = 0;
    std::vector<engine::RefPtr<Fighter>> _clones;
    bool _halfLifeShowerGiven = false;
    bool _tutorial = false;
    int _tutorialCounter = 0;
    BattleSetup _setup;
    int _expTotal = 0;
    int _coinTotal = 0;
    int _diamondTotal = 0;
    int _stoneTotal = 0;
    int _medalTotal = 0;
    engine::Sprite* _tiles[2] = {};          // children
    // Widgets of the layout, looked up once (a missing one is null, warned about once).
    struct Display {
        engine::ui::LoadingBar* life = nullptr;
        engine::ui::LoadingBar* armour = nullptr;
        engine::ui::TextBMFont* score = nullptr;
        engine::ui::TextBMFont* secKill = nullptr;
        engine::ui::TextBMFont* shield = nullptr;
        engine::ui::LoadingBar* boss = nullptr;
        engine::ui::TextBMFont* bossLevel = nullptr;
        engine::ui::TextBMFont* bossName = nullptr;
        engine::Node* bossFrames[2] = {};
    } _display;
    bool _won = false;                       // the victory was recorded
    int _victoryScore = 0;
};
