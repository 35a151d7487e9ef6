#pragma once

#include "engine/scene/Layer.h"

#include <memory>

namespace engine {
class Node;
class Scene;
} // namespace engine

// The first screen: the title intro (frames 0-70 once, then 70-160 as an idle loop) while the main
// menu's 24 pictures load in the background. It leaves once both are done: for the comic when the
// player has never seen it, else for the main menu.
class LoginScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "dljm.csb";
    static constexpr int kIntroEnd = 70;
    static constexpr int kIdleEnd = 160;
    static constexpr int kPictureCount = 24;
    // The main menu's pictures, loaded ahead so it shows without decoding stalls.
    static const char* const kPictures[kPictureCount];

    static engine::Scene* createScene();
    static LoginScene* create();
    bool init() override;

    void update(float dt) override;
    void LoadingMain();
    static const char* nextPack();
    void LoadingCallback();

    bool isIntroFinished() const { return _introFinished; }
    int getTexturesLoaded() const { return *_loaded; }

    LoginScene() = default; // for createAutoreleased; use create()

private:
    void introFinished();

    engine::Node* _root = nullptr; // "dljm.csb", a child
    bool _introFinished = false;
    bool _menuLoading = false;
    int _texturesTotal = 0;
    // Shared with the pending load completions, which may outlive the scene.
    std::shared_ptr<int> _loaded = std::make_shared<int>(0);
};
