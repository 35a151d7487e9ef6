/*
 * Gives UI tests a running scene over a temporary picture folder, and a renderer that stores
 * geometry instead of showing it. SetUp writes the pictures, keeps the old search paths, points
 * the engine at the folder alone and then starts the scene; TearDown undoes this, so the
 * process-wide singletons do not carry it into the next test. The recorder gathers vertices over
 * all its draw calls until it is destroyed.
 */
#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// A headless engine with a running scene and a temporary asset folder holding a few plain
// pictures ("box100x40.png", "bar200x20.png").
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's, so this must be a writable array rather
        // than a pointer to a literal.
        char pattern[] = "/tmp/ng-ui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        writePicture("box100x40.png", 100, 40);
        writePicture("bar200x20.png", 200, 20);
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({folder + "/"});
        scene = engine::Scene::create();
        engine.runScene(scene);
    }
    void TearDown() override
    {
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
        // The cache outlives the test; textures of the deleted folder would otherwise stay in it.
        engine::TextureCache::getInstance().removeAllTextures();
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    void writePicture(const std::string& name, int w, int h)
    {
        engine::Image image;
        image.width = w;
        image.height = h;
        // Four bytes of 255 make each pixel opaque white; 100 × 40 takes 16,000 bytes.
        image.pixels.assign(std::size_t(w) * h * 4, 255);
        ASSERT_TRUE(image.savePng(folder + "/" + name));
    }

    engine::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    std::string folder;
    std::vector<std::string> savedPaths;
};

// Keeps every triangle it is handed.
class RecordingRenderer : public engine::Renderer {
public:
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices, std::size_t count,
                       engine::BlendMode) override
    {
        textures.push_back(texture);
        this->vertices.insert(this->vertices.end(), vertices, vertices + count);
    }
    // Bounding box of everything drawn.
    engine::Rect bounds() const
    {
        // With no vertices the inverted start values below would give a width of -2e9.
        if (vertices.empty()) return {};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vertex& v : vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    std::vector<const engine::Texture*> textures;
    std::vector<engine::Vertex> vertices;
};
