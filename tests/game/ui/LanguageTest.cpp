// The game in English: the settings' language row rebuilds the open screen in the new language, and
// the store's records (tasks, track steps, bosses) read in English with nothing left in Chinese,
// while Chinese stays the store's own text.
#include "game/ui/MainScene.h"
#include "game/ui/SettingLayer.h"
#include "game/ui/ShownTexts.h"

#include "game/data/AchievementStruct.h"
#include "game/data/LevelData.h"
#include "game/data/StoneData.h"
#include "game/support/SceneFlow.h"
#include "game/support/Texts.h"
#include "game/support/ToolFun.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Utf8.h"

#include <map>
#include <string>

namespace {

// True from U+2E80 up, where the East Asian blocks begin. That also catches full-width punctuation
// left in an English text, while accented Latin letters and ordinary dashes pass.
bool hasChinese(const std::string& text)
{
    for (char32_t c : engine::decodeUtf8(text))
        if (c >= 0x2e80) return true;
    return false;
}

// Depth-first search that returns the first node accepted, or null, also for a null root. The test
// is a plain function pointer, so a lambda passed here cannot capture anything.
engine::Node* findIn(engine::Node* node, bool (*is)(engine::Node*))
{
    if (!node) return nullptr;
    if (is(node)) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findIn(child, is)) return found;
    return nullptr;
}

class LanguageTest : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the English texts.
        ASSERT_TRUE(Texts::loadEnglish());
        SceneFlow::registerPopup(FlowPopup::Settings, [] { return SettingLayer::create(); });
    }
    void TearDown() override
    {
        // Registrations are shared between tests, so they are dropped before the fixture itself is
        // taken down.
        SceneFlow::clear();
        ScreenTestFixture::TearDown();
    }
    // False for a missing node as well as for a hidden one.
    bool visible(const char* name) const
    {
        engine::Node* node = engine.findNode(name);
        return node && node->isVisible();
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
};

} // namespace

TEST_F(LanguageTest, TheLanguageRowRebuildsTheMenuWithThePopupOpenAndTheChoiceIsSaved)
{
    data->setNewHandStep(2);   // past the menu's tutorial tips
    // Run as a scene of its own, because the test watches the running scene being replaced.
    engine.runScene(MainScene::createScene());
    engine.step();
    ASSERT_TRUE(engine.tapNode("zjm_setup"));
    engine.step(10);
    ASSERT_TRUE(visible("szjm_zhongw")) << "Chinese shows its own name";
    EXPECT_FALSE(visible("szjm_english"));

    // Kept only for comparing addresses; the old scene may be gone after the switch, so it must
    // not be used through this pointer.
    engine::Scene* before = running();
    // The row shows the name of the language in use, and tapping it changes to the other one.
    ASSERT_TRUE(engine.tapNode("szjm_zhongw"));
    engine.step();
    EXPECT_EQ(Texts::language(), Language::English);
    EXPECT_EQ(savedProfile()->getLanguageChoice(), LanguageChoice::English);
    ASSERT_NE(running(), before) << "the open screen is built again";
    EXPECT_NE(findIn(running(), [](engine::Node* n) { return dynamic_cast<MainScene*>(n) != nullptr; }), nullptr);
    EXPECT_NE(findIn(running(), [](engine::Node* n) { return dynamic_cast<SettingLayer*>(n) != nullptr; }), nullptr)
        << "with the popup open on it";
    EXPECT_TRUE(visible("szjm_english"));
    EXPECT_FALSE(visible("szjm_zhongw"));

    // Taken again, so the way back to Chinese must build yet another scene.
    before = running();
    ASSERT_TRUE(engine.tapNode("szjm_english"));
    engine.step();
    EXPECT_EQ(Texts::language(), Language::Chinese);
    EXPECT_EQ(savedProfile()->getLanguageChoice(), LanguageChoice::Chinese) << "a choice of Chinese is kept too";
    EXPECT_NE(running(), before);
    EXPECT_TRUE(visible("szjm_zhongw"));
    EXPECT_EQ(warnings(), 0u) << logText();
}

// Every task step, track step and boss, in English with no Chinese and no key shown; in Chinese the
// store's own texts as they are.
TEST_F(LanguageTest, EveryRecordOfTheStoreReadsInBothLanguages)
{
    std::map<std::string, std::string> bossNames;   // a boss layout's Chinese name: one per layout
    for (Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(Texts::code(language));
        Texts::setLanguage(language);
        // Counted so that an empty or shortened store cannot pass by leaving the loops with
        // nothing to check.
        int steps = 0;
        for (int type = 0; type < kAchievementTypeCount; ++type) {
            for (const AchievementStruct& step : data->getAchievementGroup(type)) {
                ++steps;
                const std::string title = shown::achievementTitle(step), text = shown::achievementDescription(step);
                SCOPED_TRACE(ToolFun::GBKToUTF8String(step.description));
                if (language == Language::Chinese) {
                    // The store keeps its texts in GBK and the screens use UTF-8, so the expected
                    // text is converted first.
                    EXPECT_EQ(title, ToolFun::GBKToUTF8String(step.title));
                    EXPECT_EQ(text, ToolFun::GBKToUTF8String(step.description));
                } else {
                    EXPECT_FALSE(hasChinese(title) || hasChinese(text)) << title << " / " << text;
                    // A key that reaches the screen means its English text is missing.
                    EXPECT_EQ(title.find("kAchievement"), std::string::npos) << title;
                    EXPECT_EQ(text.find("kAchievement"), std::string::npos) << text;
                    EXPECT_FALSE(text.empty());
                }
            }
        }
        EXPECT_EQ(steps, 150);
        // Starts at -1 to take in the step before level 0; a level without a record gives null and
        // is skipped.
        for (int level = -1; level < kStoneLevelCount; ++level) {
            for (StoneData* step : {data->getStoneData(level), data->getMedalData(level)}) {
                if (!step) continue;
                const std::string name = shown::trackStepName(*step);
                if (language == Language::Chinese) EXPECT_EQ(name, ToolFun::GBKToUTF8String(step->name));
                else EXPECT_FALSE(hasChinese(name) || name.rfind("k", 0) == 0) << name;
            }
        }
        for (int stage = 0; stage < GameConfigData::kLevelCount; ++stage) {
            const LevelData* level = data->getLevelDataByLevel(stage);
            ASSERT_NE(level, nullptr) << stage;
            const std::string name = shown::bossName(*level), chinese = ToolFun::GBKToUTF8String(level->showname.c_str());
            if (language == Language::Chinese) {
                EXPECT_EQ(name, chinese);
                // The first stage with a given key stores its Chinese name, and fresh is then
                // true. Each later stage with that key must carry the same name, since the key has
                // only one English text to offer.
                auto [known, fresh] = bossNames.emplace(shown::bossNameKey(*level), chinese);
                EXPECT_TRUE(fresh || known->second == chinese) << "one English name stands for one boss layout";
            } else {
                EXPECT_FALSE(hasChinese(name) || name.rfind("boss.", 0) == 0) << stage << ": " << name;
            }
        }
    }
    // Errors are counted after both languages have been read, so a problem logged along the way
    // fails the test even if the texts compare well.
    EXPECT_EQ(engine.countLog(engine::LogLevel::Error), 0u) << logText();
}
