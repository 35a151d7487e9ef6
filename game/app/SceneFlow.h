#pragma once

#include <functional>

namespace engine {
class Scene;
}

// The screens one screen can lead to, by name. The battle and the menus sit in different
// libraries and lead to each other's screens; the start-up registers every screen's scene factory
// here, so neither has to include the other.
enum class FlowScreen {
    MainMenu,          // MainScene
    StageMap,          // CGScene
    StagePreparation,  // GKZBLayer for the data store's current stage
    EndlessPreparation, // WJZBLayer
    TrainingGround,    // LBCLayer
    LoadingToBattle,   // LoadingScene with ToNewGame
    LoadingToStageMap, // LoadingScene with ToCGScene
};

class SceneFlow {
public:
    using SceneFactory = std::function<engine::Scene*()>;
    using LoadingFactory = std::function<engine::Scene*(std::function<void()> finished)>;

    static void registerScreen(FlowScreen screen, SceneFactory factory);
    // The loading scene's callback form: it calls `finished` instead of going anywhere itself.
    static void registerLoading(LoadingFactory factory);
    static void clear();

    // A fresh scene of the screen, or nullptr (with one warning) when nothing is registered.
    static engine::Scene* createScene(FlowScreen screen);
    static engine::Scene* createLoadingScene(std::function<void()> finished);

    // Replaces the running scene at once; does nothing when the screen is not registered.
    static void replaceWith(FlowScreen screen);
    static void replaceWithLoading(std::function<void()> finished);
};
