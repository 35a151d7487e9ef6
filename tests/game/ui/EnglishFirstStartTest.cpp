// A new player in English, from the main menu the comic leads to, through the tutorial's tips, the
// stage map, the preparation, the tutorial battle, the stage clear and back, to the first upgrade:
// every tip is followed by its hand, and no label on the way shows a Chinese character or a
// missing text's key.
#include "game/app/ScreenRegistry.h"
#include "game/ui/MainScene.h"
#include "game/widgets/FighterLVUp.h"
#include "game/widgets/NewHandTip.h"
#include "game/support/SceneFlow.h"
#include "game/support/Texts.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/Utf8.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr int kFramesToATip = 60 * 60 * 8;   // the tutorial battle's last tip comes within it

template <typename T> T* findIn(engine::Node* node)
{
    if (!node || !node->isVisible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren())
        if (T* found = findIn<T>(child)) return found;
    return nullptr;
}

void chineseLabels(engine::Node* node, std::vector<std::string>& out)
{
    if (!node || !node->isVisible()) return;
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(node))
        for (char32_t c : engine::decodeUtf8(label->getString()))
            if (c >= 0x2e80) {
                out.push_back(label->getString());
                break;
            }
    for (engine::Node* child : node->getChildren()) chineseLabels(child, out);
}

std::string describe(engine::Node* node, int depth = 0)
{
    if (!node || depth > 2) return "";
    std::string text = std::string(depth * 2, ' ') + typeid(*node).name() + " " + node->getName() + "\n";
    for (engine::Node* child : node->getChildren()) text += describe(child, depth + 1);
    return text;
}

class EnglishFirstStart : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        ASSERT_TRUE(Texts::loadEnglish());
        Texts::setLanguage(Language::English);
        registerScreens();
        engine::HeadlessEngine::seedRandom(11);
    }
    void TearDown() override
    {
        SceneFlow::clear();
        ScreenTestFixture::TearDown();
    }
    void expectEnglish(const std::string& where)
    {
        std::vector<std::string> chinese;
        chineseLabels(engine.runningScene(), chinese);
        for (const std::string& text : chinese) ADD_FAILURE() << where << ": a label shows \"" << text << "\"";
    }
};

} // namespace

TEST_F(EnglishFirstStart, EveryTipLeadsOnToTheFirstUpgradeInEnglish)
{
    data->setNewHandStep(0);   // the comic has been seen
    engine.runScene(MainScene::createScene());
    std::vector<std::string> tips;
    while (data->getNewHandStep() != 2) {
        ASSERT_LT(tips.size(), 14u) << "the tips go round: " << testing::PrintToString(tips);
        NewHandTip* tip = nullptr;
        ASSERT_TRUE(engine.stepUntil(
            [&] {
                engine.waitForTextureDecoder();   // a loading screen's pictures
                tip = findIn<NewHandTip>(engine.runningScene());
                return data->getNewHandStep() == 2 || (tip && tip->isPageTyped());
            },
            kFramesToATip))
            << "no tip after \"" << (tips.empty() ? "" : tips.back()) << "\" in " << describe(engine.runningScene());
        if (data->getNewHandStep() == 2) break;   // the tutorial is over
        engine.step(1);
        tips.push_back(tip->getText());
        expectEnglish(tip->getText());
        // The level-up popup over the first stage clear is closed first, as a player would.
        if (findIn<FighterLVUp>(engine.runningScene())) {
            ASSERT_TRUE(engine.tapNode("an_queD"));
            engine.step(2);
        }
        engine::Node* next = tip->getChildByName("NEXT");
        engine::Node* target = next ? next->getChildren().front() : static_cast<engine::Node*>(tip->getHand());
        const engine::Size size = target->getContentSize();
        engine.tap(target->convertToWorldSpace({size.width / 2, size.height / 2}));
        engine.step(2);
    }
    engine.step(120);
    expectEnglish("the tutorial's reward");
    bool done = false;
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) done = done || label->getString() == "Tutorial complete!";
        for (engine::Node* child : node->getChildren()) look(child);
    };
    look(engine.runningScene());
    EXPECT_TRUE(done) << "the reward that ends the tutorial says so";
    const std::vector<std::string> expected = {
        "Alert! Alert!\nEnemy fighters inbound!",          // the main menu: the stage button
        "Pick a stage to fight!",                          // the stage map: the first stage
        "Here you see the boss\nand what the stage drops!", // the preparation, two pages
        "All set?\nSortie!",
        "Drag your fighter to move!",                      // the tutorial battle
        "Only shots that hit the core\nof your fighter hurt it!",
        "Use the Shield\nto block all damage!",
        "Use your Ultimate\nto wipe out the boss!",
        "Victory! Coins earned!\nNow upgrade your gear!",  // the stage clear
        "Tap Back to return\nto the main menu",            // the stage map again
        "Tap Gear to\nupgrade your fighter!",              // the main menu: the upgrade button
        "Tap Upgrade for more power:\nstages get easier!", // the mech upgrade: the main gun
    };
    EXPECT_EQ(tips, expected);
    EXPECT_EQ(engine.countLog(engine::LogLevel::Error), 0u) << logText();
}
