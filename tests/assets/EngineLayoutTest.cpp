// The animated layouts and particle files as the game uses them: built by the engine's layout
// reader, boxes read from the named children, frame ranges played by the engine's timeline.
#include "tests/assets/AssetFiles.h"

#include "engine/desktop/OffscreenRenderer.h"
#include "engine/layout/LayoutReader.h"
#include "engine/media/TextureCache.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/BMFont.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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
// its formation spacing, and a menu craft's height on the carousel, from the layout's own box. A
// small enemy's and a menu craft's box sits on the layout's position and matches the drawn hull. A
// large enemy's (which also flies as a boss) is the hull's width, but its middle half runs from the
// nose up over most of the hull, and the position is at its top: so a boss's muzzle (half the box's
// height below the position) lies just under the nose, and a resting boss hangs below the head-up
// display.
TEST_F(EngineAssets, CraftLayoutBoxesMatchTheDrawnHull) {
    struct Case {
        std::string file;
        float scale;
        std::vector<std::string> solid;
        bool hanging = false;
    };
    std::vector<Case> cases;
    for (int i = 1; i <= 5; ++i) cases.push_back({"enemy_" + std::to_string(i) + ".csb", 0.45f, {"hull"}});
    for (float scale : {1.0f, 0.5f})
        for (int i = 1; i <= 16; ++i)
            cases.push_back({"smallboos_" + std::to_string(i) + ".csb", scale, {"hull", "wing_l", "wing_r"}, true});
    for (int i = 1; i <= 5; ++i) cases.push_back({"zjm_jj" + std::to_string(i) + ".csb", 1.0f, {"back", "body", "arm_l", "arm_r", "thrust_l", "thrust_r"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " at scale " + std::to_string(c.scale));
        Node* n = load(c.file);
        ASSERT_NE(n, nullptr);
        n->setPosition(Vec2(240, 500));
        n->setScale(c.scale);
        const Rect box = n->getBoundingBox();
        Rect hull;
        bool first = true;
        for (const std::string& part : c.solid) {
            Node* p = ui::seekNodeByName(n, part);
            ASSERT_NE(p, nullptr) << part;
            const Rect r = p->getParent()->getNodeToWorldTransform().apply(p->getBoundingBox());
            hull = first ? r : hull.unionWithRect(r);
            first = false;
        }
        EXPECT_NEAR(box.getMidX(), 240, 1);
        // The box is the hull's width, give or take the rounding.
        EXPECT_NEAR(box.size.width, hull.size.width, 3 + 0.02 * hull.size.width);
        EXPECT_LE(box.getMinX(), hull.getMinX() + 2);
        EXPECT_GE(box.getMaxX(), hull.getMaxX() - 2);
        if (c.hanging) {
            const float hitBottom = box.getMinY() + box.size.height / 4, hitTop = box.getMaxY() - box.size.height / 4;
            EXPECT_NEAR(hitBottom, hull.getMinY(), 2) << "the hit box does not start at the nose";
            EXPECT_NEAR(hitTop, 500, 1) << "the position is not at the top of the hit box";
            EXPECT_GE(hitTop, hull.getMinY() + 0.75f * hull.size.height) << "the hit box misses much of the hull";
        } else {
            EXPECT_NEAR(box.getMidY(), 500, 1);
            EXPECT_NEAR(box.size.height, hull.size.height * 1.0f, 0.35 * hull.size.height) << "box far from the hull";
            EXPECT_LE(box.getMinY(), hull.getMinY() + 2);
            EXPECT_GE(box.getMaxY(), hull.getMaxY() - 2);
        }
        n->removeFromParent();
    }
}

// A boss rests with its position at the window's top edge less half its hit box's height (a quarter
// of its layout box), under the head-up display's top panels: at each stop of its sweep, most of
// what it draws must lie below them, or the player fights a boss they cannot see.
TEST_F(EngineAssets, RestingBossesShowMostOfThemselvesBelowTheHud) {
    Node* hud = load("hxzd.csb");
    ASSERT_NE(hud, nullptr);
    std::vector<Rect> panels;
    for (Node* child : hud->getChildren()) {
        const Rect r = child->getBoundingBox();
        if (r.getMidY() > 400) panels.push_back(r); // life, armour, score, pause, the boss bar and its captions
    }
    ASSERT_GE(panels.size(), 8u);
    hud->removeFromParent();
    auto target = OffscreenRenderer::create(480, 800);
    ASSERT_NE(target, nullptr);
    const int idleStart[17] = {0, 50, 50, 30, 40, 40, 40, 50, 40, 50, 50, 50, 50, 50, 50, 50, 65};
    for (int i = 1; i <= 16; ++i) {
        const std::string file = "smallboos_" + std::to_string(i) + ".csb";
        Node* boss = load(file);
        ASSERT_NE(boss, nullptr);
        Timeline* t = LayoutReader::createTimeline(file);
        boss->runAction(t);
        const Size box = boss->getBoundingBox().size;
        const float y = 800 - box.height / 4, hw = box.width / 2;
        for (float x : {240.0f, 480 - hw / 2, hw / 2})
            for (int frame : {idleStart[i], 95}) { // resting in its idle loop, and firing
                SCOPED_TRACE(file + " at x " + std::to_string(int(x)) + ", frame " + std::to_string(frame));
                t->gotoFrameAndPause(frame);
                boss->setPosition(x, y);
                target->render(*scene, {0, 0, 0, 0});
                const Image shot = target->readPixels();
                int drawn = 0, hidden = 0;
                for (int py = 0; py < shot.height; ++py)
                    for (int px = 0; px < shot.width; ++px) {
                        if (shot.pixelAt(px, py)[3] < 128) continue;
                        ++drawn;
                        const Vec2 at(px + 0.5f, 800 - py - 0.5f); // rows run top down
                        hidden += std::any_of(panels.begin(), panels.end(), [&](const Rect& r) { return r.containsPoint(at); });
                    }
                ASSERT_GT(drawn, 5000);
                EXPECT_GE(double(drawn - hidden) / drawn, 0.6) << drawn - hidden << " of " << drawn << " pixels below the display";
            }
        boss->removeFromParent();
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
