/*
 * Gives layout tests a running scene and a private folder that is searched before the committed
 * fixtures. SetUp saves the search paths and TearDown puts them back, since the file utilities are
 * shared by the whole process.
 */
#pragma once

#include "engine/layout/LayoutReader.h"
#include "engine/media/TextureCache.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/BMFont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// A headless engine with a running scene; assets come from the committed fixtures and from a
// temporary folder for documents a test writes itself.
class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/ng-layout-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        saved = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({folder + "/", std::string(NG_LAYOUT_FIXTURES) + "/"});
        scene = engine::Scene::create();
        engine.runScene(scene);
    }
    void TearDown() override
    {
        // These caches outlive a test, so a later one could be handed the contents of an earlier
        // file with the same name.
        engine::LayoutReader::purgeCache();
        engine::BMFont::purgeCache();
        engine::ParticleSystemQuad::purgeCache();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths(saved);
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }

    engine::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    std::string folder;
    std::vector<std::string> saved;
};
