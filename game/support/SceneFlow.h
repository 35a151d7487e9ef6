#pragma once

#include <functional>
#include <vector>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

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
    MechUpgrade,       // JJSJLayer
};

// The popups the main menu and the top bar open, by name.
enum class FlowPopup {
    StarUp,         // JJSXLayer
    Gems,           // GEMLayer
    Medals,         // XZXTLayer
    Tasks,          // RWJMLayer
    TreasureHunt,   // XBJMLayer
    DiamondWishing, // ZSXYLayer
    NebulaRewards,  // XYJLScene
    Settings,       // SettingLayer
    SignIn,         // QDJMLayer
    SignInDue,      // QDJMLayer opened by itself, its close button hidden
    DiamondShop,    // YHBJLayer
};

class SceneFlow {
public:
    using SceneFactory = std::function<engine::Scene*()>;
    // `pictures`: files the loading scene loads before it calls `finished`.
    using LoadingFactory =
        std::function<engine::Scene*(std::function<void()> finished, const std::vector<std::string>& pictures)>;

    static void registerScreen(FlowScreen screen, SceneFactory factory);
    // The loading scene's callback form: it calls `finished` instead of going anywhere itself.
    static void registerLoading(LoadingFactory factory);
    using PopupFactory = std::function<engine::Node*()>;
    static void registerPopup(FlowPopup popup, PopupFactory factory);
    static void clear();

    // A fresh scene of the screen, or nullptr (with one warning) when nothing is registered.
    static engine::Scene* createScene(FlowScreen screen);
    static engine::Scene* createLoadingScene(std::function<void()> finished,
                                             const std::vector<std::string>& pictures = {});
    // A new popup, not yet added anywhere, or nullptr (with one warning) when none is registered.
    static engine::Node* createPopup(FlowPopup popup);
    static bool hasPopup(FlowPopup popup);

    // Replaces the running scene at once; does nothing when the screen is not registered.
    static void replaceWith(FlowScreen screen);
    static void replaceWithLoading(std::function<void()> finished, const std::vector<std::string>& pictures = {});
};
