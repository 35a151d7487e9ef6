#pragma once

#include "engine/scene/Scene.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace engine {

// The fixture most engine and game tests start from: a headless engine running an empty scene,
// and a temporary asset folder searched first. The engine is built before the folder and ends
// after it, so it finds the search paths as it left them.
class HeadlessSceneTest : public ::testing::Test {
protected:
    HeadlessSceneTest()
    {
        scene = Scene::create();
        engine.runScene(scene);
    }

    HeadlessEngine engine;
    AssetFolder assets;
    Scene* scene = nullptr;   // the running scene
};

} // namespace engine
