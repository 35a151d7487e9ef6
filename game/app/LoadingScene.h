#pragma once

#include "engine/scene/Layer.h"
#include "game/combat/BattleSetup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
namespace ui {
class LoadingBar;
class TextBMFont;
} // namespace ui
} // namespace engine

// Where the loading scene goes when it is done (unless it was given a callback).
enum LoadingTOScene {
    ToNewGame = 0, // a battle (a stage battle from the stage preparation)
    ToCGScene = 1, // the stage map
};

// The loading screen between the menus and a battle: a random fighter and tip, and a bar fed by the
// slower of the clock (1.5 s at least) and the pictures loading in the background: the six battle
// backgrounds, and for a battle everything it can show later (battlePictures).
class LoadingScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "loading.csb";
    static constexpr int kBackgroundCount = 6;
    static constexpr float kMinimumSeconds = 1.5f;

    // The destination form. ToNewGame is the stage preparation's start: a stage battle of the data
    // store's current stage, as it is when the loading scene is built.
    static engine::Scene* createScene(LoadingTOScene destination);
    // The battle form: ToNewGame, the battle started from `battle` (createBattleScene).
    static engine::Scene* createScene(const BattleSetup& battle);
    // The callback form: `finished` runs instead of going anywhere, once `pictures` are loaded too.
    static engine::Scene* createScene(std::function<void()> finished, const std::vector<std::string>& pictures = {});
    static LoadingScene* create(LoadingTOScene destination);
    static LoadingScene* create(const BattleSetup& battle);
    static LoadingScene* create(std::function<void()> finished, const std::vector<std::string>& pictures = {});
    using engine::Layer::init;
    bool init(LoadingTOScene destination);
    bool init(const BattleSetup& battle);
    bool init(std::function<void()> finished, const std::vector<std::string>& pictures);

    void update(float dt) override;
    // Starts loading the backgrounds and `pictures` (those that are files) in the background.
    void LoadingMain(const std::vector<std::string>& pictures = {});

    LoadingTOScene getDestination() const { return _destination; }
    void setDestination(LoadingTOScene destination) { _destination = destination; }
    // The battle ToNewGame starts.
    const BattleSetup& getBattleSetup() const { return _battle; }
    int getFramesNeeded() const { return _framesNeeded; }
    int getTexturesLoaded() const { return *_loaded; }
    int getTexturesTotal() const { return _texturesTotal; }

    LoadingScene() = default; // for createAutoreleased; use create()

private:
    bool setUp(const std::vector<std::string>& pictures);
    void bindWidgets();
    void leave();
    static bool battlePacksIn();

    engine::Node* _root = nullptr;               // "loading.csb", a child
    engine::ui::LoadingBar* _bar = nullptr;      // "Loading_tt"
    engine::ui::TextBMFont* _label = nullptr;    // "zt_loading"
    std::function<void()> _finished;
    LoadingTOScene _destination = ToNewGame;
    BattleSetup _battle;
    int _framesNeeded = 0;
    int _framesElapsed = 0;
    int _texturesTotal = 0;
    bool _battleLoading = false;   // the backgrounds asked for: the battles' packs are in
    std::vector<std::string> _pictures;   // the battle's own, asked for with the backgrounds
    // Shared with the pending load completions, which may outlive the scene.
    std::shared_ptr<int> _loaded = std::make_shared<int>(0);
};
