// Every upgrade screen and popup over a new player's profile and a seasoned one: every widget,
// picture, font and timeline is found, so nothing is warned about.
#include "engine/core/RefPtr.h"
#include "game/ui/GEMLayer.h"
#include "game/ui/JJSJLayer.h"
#include "game/ui/JJSXLayer.h"
#include "game/ui/XZXTLayer.h"
#include "game/ui/ZLTSLayer.h"
#include "tests/game/ui/UpgradeFixture.h"

#include <functional>
#include <string>

namespace {

using UpgradeScreensProfileTest = UpgradeFixture;

TEST_F(UpgradeScreensProfileTest, EveryScreenBuildsWithoutAWarningForANewAndASeasonedPlayer)
{
    const std::pair<const char*, std::function<engine::Node*()>> screens[] = {
        {"upgrade", [] { return JJSJLayer::create(); }},
        {"combat power", [] { return ZLTSLayer::create(850, 1200); }},
        {"gems", [] { return GEMLayer::create(); }},
        {"medals", [] { return XZXTLayer::create(); }},
        {"star-up", [] { return JJSXLayer::create(); }},
    };
    for (bool seasoned : {false, true}) {
        for (const auto& [name, build] : screens) {
            SCOPED_TRACE(std::string(name) + (seasoned ? ", seasoned" : ", new"));
            freshProfile();
            if (seasoned) {
                richProfile();
                data->setStoneLevel(13);
                data->setMedalLevel(26);
                data->setFighterStarUp();
                data->setFighterStarUp();
            }
            engine.clearLog();
            engine::RefPtr<engine::Node> screen(build());   // the power popup leaves by itself
            ASSERT_NE(screen.get(), nullptr);
            scene->addChild(screen.get(), 99);
            engine.step(90);
            EXPECT_EQ(warnings(), 0u) << logText();
            screen->removeFromParent();
            engine.step();
        }
    }
}

} // namespace
