// The animated layouts and particle files as the game uses them: built by the engine's layout
// reader, boxes read from the named children, frame ranges played by the engine's timeline.
#include "tests/assets/AssetFiles.h"

#include "engine/layout/LayoutReader.h"
#include "engine/media/TextureCache.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/BMFont.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class EngineAssets : public ::testing::Test {
protected:
    void SetUp() override {
        saved = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({assettest::assetRoot() + "/"});
        scene = Scene::create();
        engine.runScene(scene);
    }
    void TearDown() override {
        // Missing pictures, unknown nodes in tracks and bad fields all log a warning.
        for (const LogLine& line : engine.logLines())
            EXPECT_LT(int(line.level), int(LogLevel::Warning)) << line.message;
        LayoutReader::purgeCache();
        BMFont::purgeCache();
        ParticleSystemQuad::purgeCache();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths(saved);
    }
    // Builds `file` into the scene; null (with a failure) when the engine cannot load it.
    Node* load(const std::string& file) {
        std::string error;
        Node* n = LayoutReader::tryCreateNode(file, &error);
        EXPECT_NE(n, nullptr) << file << ": " << error;
        if (n) scene->addChild(n);
        return n;
    }
    // Plays [start, end] once on `root` and answers how many steps passed before the last-frame call.
    int playOnce(Node* root, const std::string& file, int start, int end) {
        Timeline* t = LayoutReader::createTimeline(file);
        root->runAction(t);
        int calls = 0, steps = 0;
        t->setLastFrameCallFunc([&] { ++calls; });
        t->gotoFrameAndPlay(start, end, false);
        while (calls == 0 && steps < 400) {
            engine.step(1);
            ++steps;
        }
        root->stopAllActions();
        return calls ? steps : -1;
    }

    HeadlessEngine engine;
    Scene* scene = nullptr;
    std::vector<std::string> saved;
};

} // namespace

TEST_F(EngineAssets, FighterBoxesAndRangesAsTheFighterReadsThem) {
    for (int i = 1; i <= 5; ++i) {
        const std::string file = "role_" + std::to_string(i) + ".csb";
        SCOPED_TRACE(file);
        Node* craft = load(file);
        ASSERT_NE(craft, nullptr);
        Node* danmu = craft->getChildByName("danmu");
        Node* huoqu = craft->getChildByName("huoqu");
        ASSERT_NE(danmu, nullptr);
        ASSERT_NE(huoqu, nullptr);
        const Rect hit = danmu->getBoundingBox(), pick = huoqu->getBoundingBox();
        EXPECT_TRUE(hit.containsPoint(Vec2(0, 0))) << "the hit box is not at the craft's centre";
        EXPECT_LE(hit.size.width, 24);
        EXPECT_GE(pick.size.width, 80);
        EXPECT_GE(pick.size.height, 80);
        EXPECT_GE(LayoutReader::createTimeline(file)->getDuration(), 50);
        // The ranges the fighter plays, each reaching its last frame in (end - start) steps.
        for (auto [a, b] : {std::pair{0, 10}, {15, 25}, {25, 35}, {40, 50}}) EXPECT_EQ(playOnce(craft, file, a, b), b - a);
        // The maximum look shows the energy wings, the idle look does not.
        Node* wings = ui::seekNodeByName(craft, "maxwings");
        ASSERT_NE(wings, nullptr);
        Timeline* t = LayoutReader::createTimeline(file);
        craft->runAction(t);
        t->gotoFrameAndPause(45);
        EXPECT_GT(wings->getOpacity(), 150);
        t->gotoFrameAndPause(5);
        EXPECT_EQ(wings->getOpacity(), 0);
        craft->removeFromParent();
    }
}

TEST_F(EngineAssets, EnemiesAndBossesPlayTheirRanges) {
    for (int i = 1; i <= 5; ++i) {
        const std::string file = "enemy_" + std::to_string(i) + ".csb";
        SCOPED_TRACE(file);
        Node* n = load(file);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(playOnce(n, file, 0, 15), 15);
        n->removeFromParent();
    }
    const int entrance[17] = {0, 50, 50, 30, 40, 40, 40, 50, 40, 50, 50, 50, 50, 50, 50, 50, 65};
    for (int i = 1; i <= 16; ++i) {
        const std::string file = "smallboos_" + std::to_string(i) + ".csb";
        SCOPED_TRACE(file);
        Node* n = load(file);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(playOnce(n, file, 0, entrance[i]), entrance[i]);
        EXPECT_EQ(playOnce(n, file, 80, 110), 30);
        n->removeFromParent();
    }
}

// The game takes an enemy's hit box (the middle half of the layout's bounding box), its muzzle and
// its formation spacing, and a menu craft's height on the carousel, from the layout's own box; that
// box must sit on the layout's position and match the drawn hull.
TEST_F(EngineAssets, CraftLayoutBoxesMatchTheDrawnHull) {
    struct Case {
        std::string file;
        float scale;
        std::vector<std::string> solid;
    };
    std::vector<Case> cases;
    for (int i = 1; i <= 5; ++i) cases.push_back({"enemy_" + std::to_string(i) + ".csb", 0.45f, {"hull"}});
    for (int i = 1; i <= 16; ++i) cases.push_back({"smallboos_" + std::to_string(i) + ".csb", 1.0f, {"hull", "wing_l", "wing_r"}});
    for (int i = 1; i <= 16; ++i) cases.push_back({"smallboos_" + std::to_string(i) + ".csb", 0.5f, {"hull", "wing_l", "wing_r"}});
    for (int i = 1; i <= 5; ++i) cases.push_back({"zjm_jj" + std::to_string(i) + ".csb", 1.0f, {"back", "body", "arm_l", "arm_r", "thrust_l", "thrust_r"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " at scale " + std::to_string(c.scale));
        Node* n = load(c.file);
        ASSERT_NE(n, nullptr);
        n->setPosition(Vec2(240, 500));
        n->setScale(c.scale);
        const Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.getMidX(), 240, 1);
        EXPECT_NEAR(box.getMidY(), 500, 1);
        Rect hull;
        bool first = true;
        for (const std::string& part : c.solid) {
            Node* p = ui::seekNodeByName(n, part);
            ASSERT_NE(p, nullptr) << part;
            const Rect r = p->getParent()->getNodeToWorldTransform().apply(p->getBoundingBox());
            hull = first ? r : hull.unionWithRect(r);
            first = false;
        }
        // The box is the hull's, give or take the rounding.
        EXPECT_NEAR(box.size.width, hull.size.width, 3 + 0.02 * hull.size.width);
        EXPECT_NEAR(box.size.height, hull.size.height * 1.0f, 0.35 * hull.size.height) << "box far from the hull";
        EXPECT_LE(box.getMinY(), hull.getMinY() + 2);
        EXPECT_GE(box.getMaxY(), hull.getMaxY() - 2);
        EXPECT_LE(box.getMinX(), hull.getMinX() + 2);
        EXPECT_GE(box.getMaxX(), hull.getMaxX() - 2);
        n->removeFromParent();
    }
}

TEST_F(EngineAssets, ParticleFilesBuildSystems) {
    for (const char* file : {"bullet/ziDTX.plist", "cgz/cgz_lightb.plist"}) {
        SCOPED_TRACE(file);
        ParticleSystemQuad* p = ParticleSystemQuad::create(file);
        ASSERT_NE(p, nullptr);
        scene->addChild(p);
        engine.step(10);
        p->removeFromParent();
    }
}
