/*
 * Follows the game through launch, background and foreground, sound messages from the platform
 * side, closing, the back key and the choice of language. The tests call AppDelegate,
 * MessageBridge, BackKey and the exported close entry directly on a headless engine. They then
 * read the effect from the player data, the saved profile, the recorded audio calls and the
 * running scene. A posted message takes effect at the next engine step, so a step stands between
 * posting and checking.
 */
#include "game/app/AppDelegate.h"
#include "game/app/BackKey.h"
#include "game/app/JniCall.h"
#include "game/app/LoginScene.h"
#include "game/app/MessageBridge.h"
#include "game/app/StartLanguage.h"
#include "game/battle/BattleScene.h"
#include "game/battle/NewGame.h"
#include "tests/game/app/ShellFixture.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

#include <algorithm>

class LifecycleTest : public ShellFixture {
protected:
    // Counts the recorded requests to start music instead of asking whether music is playing, so a
    // later battle that starts none shows up as an unchanged count.
    std::size_t musicStarts() const
    {
        const auto& calls = engine.audio().calls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const engine::AudioCall& c) { return c.kind == engine::AudioCall::Kind::PlayMusic; });
    }
    // Opens the battle for the stage the player data currently holds and runs 30 steps, half a
    // second, so that it is under way when the test acts.
    void battle()
    {
        engine.runScene(createBattleScene(BattleSetup::forStage(data->getCurLevel())));
        engine.step(30);
    }
    AppDelegate app;
};

TEST_F(LifecycleTest, LaunchSetsTheViewReadsTheSaveAndOpensTheLogin)
{
    // The coins are written to the save and then taken off again in memory, so the 4321 checked
    // after the launch has to come from reading the save.
    data->addCoin(4321);
    data->writeData();
    data->addCoin(-4321);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine.step();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize().width, 480);
    EXPECT_EQ(director->getWinSize().height, 800);
    EXPECT_EQ(director->getView().getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(data->getCurCoin(), 4321);
    EXPECT_NE(runningLayer<LoginScene>(), nullptr);
    EXPECT_TRUE(MessageBridge::getInstance().hasHandler(JniCall::kGroup, "closeMusic"));
    EXPECT_NE(SceneFlow::createScene(FlowScreen::MainMenu), nullptr);
}

TEST_F(LifecycleTest, GoingToTheBackgroundMidBattleSavesFirstThenStopsAndComesBack)
{
    data->setMusicEnable(true);
    battle();
    // These coins exist only in memory until the game goes to the background; finding 777 in the
    // saved profile shows that the background call wrote it.
    data->addCoin(777);
    app.applicationDidEnterBackground();
    EXPECT_EQ(savedProfile()->getCurCoin(), 777);
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(engine.audio().isMusicPaused());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(engine.audio().isMusicPaused());
    EXPECT_NE(NewGame::inSceneOf(engine.runningScene()->getChildren().front()), nullptr);   // nothing reloaded
}

TEST_F(LifecycleTest, CloseMusicDuringABattleLeavesItPlayingSavesAndSilencesTheNext)
{
    data->setMusicEnable(true);
    data->setEffectEnable(true);
    // The result is dropped: the call is here so that the message handlers exist, as this test
    // never launches the AppDelegate.
    JniCall::sharedJniCall();
    battle();
    ASSERT_EQ(musicStarts(), 1u);

    MessageBridge::getInstance().post(JniCall::kGroup, "closeMusic");
    EXPECT_TRUE(data->getMusicEnable());   // it arrives on the main thread, at the next step
    engine.step();
    EXPECT_FALSE(data->getMusicEnable());
    EXPECT_FALSE(data->getEffectEnable());
    EXPECT_FALSE(savedProfile()->getMusicEnable());
    EXPECT_FALSE(saved->getEffectEnable());
    // The message changes the settings and the save but does not touch the music already playing.
    // The setting is looked at when the next battle starts, which is why the count below stays at
    // 1.
    EXPECT_TRUE(engine.audio().isMusicPlaying());

    battle();
    EXPECT_EQ(musicStarts(), 1u);

    MessageBridge::getInstance().post(JniCall::kGroup, "openMusic");
    engine.step();
    EXPECT_TRUE(savedProfile()->getMusicEnable());
    EXPECT_TRUE(saved->getEffectEnable());
}

TEST_F(LifecycleTest, TheCloseEntryShutsTheSoundDownAndEndsTheLoop)
{
    // The exported JNI function is called like a plain function, without Java. End must be the
    // last audio call, so nothing is asked of the audio backend after it was shut down.
    Java_com_utils_classes_Utils_nativeCloseApp();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    const auto& calls = engine.audio().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, engine::AudioCall::Kind::End);
}

TEST_F(LifecycleTest, AMessageNobodyHandlesIsReportedAndDropped)
{
    // No handler is registered for this name. The message must neither stop the step nor vanish
    // silently: its name has to appear in the log.
    MessageBridge::getInstance().post("JniCall", "noSuchMessage");
    engine.step();
    EXPECT_TRUE(engine.logContains("noSuchMessage"));
}

// The back key on a screen with a "back_all" and popups with "close_all" over it.
class BackKeyTest : public ShellFixture {
protected:
    // The listener keeps the bare pointer to the counter, so the counter must live as long as the
    // button can be pressed.
    engine::ui::Button* addButton(engine::Node* parent, const std::string& name, int* presses)
    {
        engine::ui::Button* button = engine::ui::Button::create("button.png");
        button->setName(name);
        button->setPosition(240, 400);
        button->addClickEventListener([presses](engine::Ref*) { ++*presses; });
        parent->addChild(button);
        return button;
    }
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The picture has to be written before addButton() creates a button from it.
        ASSERT_TRUE(assets.writePicture("button.png", 60, 60));
        screenLayer = engine::Layer::create();
        scene->addChild(screenLayer, 0);
        addButton(screenLayer, "back_all", &backs);
    }
    engine::Layer* screenLayer = nullptr;
    int backs = 0;
};

TEST_F(BackKeyTest, ClosesTheTopmostPopupThenGoesBackAndOnTheMenuDoesNothing)
{
    int lowerCloses = 0, upperCloses = 0;
    engine::Layer* lower = engine::Layer::create();
    engine::Layer* upper = engine::Layer::create();
    // The upper popup is added first but with the higher order, 99 against 98, so the test fails
    // if the back key goes by the order of adding instead of the drawing order.
    scene->addChild(upper, 99);
    scene->addChild(lower, 98);
    addButton(lower, "close_all", &lowerCloses);
    engine::ui::Button* upperClose = addButton(upper, "close_all", &upperCloses);
    upperClose->setPosition(100, 100);   // not under the finger of the other one

    EXPECT_TRUE(BackKey::press());
    EXPECT_EQ(upperCloses, 1);
    EXPECT_EQ(lowerCloses, 0);

    upper->setVisible(false);   // a hidden popup's button is no target
    EXPECT_TRUE(BackKey::press());
    EXPECT_EQ(lowerCloses, 1);
    EXPECT_EQ(backs, 0);

    // With both popups gone, the same key reaches the screen's own "back_all".
    lower->removeFromParent();
    upper->removeFromParent();
    EXPECT_TRUE(BackKey::press());
    EXPECT_EQ(backs, 1);

    screenLayer->removeFromParent();   // the main menu has neither button
    // False tells the caller that the key found no button to press.
    EXPECT_FALSE(BackKey::press());
}

// The language a run shows: the command line's, else the saved choice, else the system's; and a
// launch reads the choice from the save, so it survives a restart.
TEST_F(LifecycleTest, TheLanguageIsTheCommandLinesThenTheSavedChoiceThenTheSystems)
{
    // An empty command line text means that no language was given. In the row with "zh", both the
    // saved choice and the system say English and the result is still Chinese, so the order of
    // precedence is tested and not a majority.
    const struct {
        const char* commandLine;
        LanguageChoice saved;
        Language system, expected;
    } cases[] = {
        {"", LanguageChoice::System, Language::Chinese, Language::Chinese},
        {"", LanguageChoice::System, Language::English, Language::English},
        {"", LanguageChoice::Chinese, Language::English, Language::Chinese},
        {"", LanguageChoice::English, Language::Chinese, Language::English},
        {"zh", LanguageChoice::English, Language::English, Language::Chinese},
        {"en", LanguageChoice::Chinese, Language::Chinese, Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine) + " " + std::to_string(int(c.saved)) + " " + Texts::code(c.system));
        EXPECT_EQ(startLanguage(c.commandLine, c.saved, c.system), c.expected);
    }

    data->setLanguageChoice(LanguageChoice::English);
    data->writeData();
    // Memory is set back to System after the save was written, so English after the launch can
    // only have been read from the save.
    data->setLanguageChoice(LanguageChoice::System);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(data->getLanguageChoice(), LanguageChoice::English);
    EXPECT_EQ(Texts::language(), Language::English) << "the saved choice wins over the tests' C locale";
    EXPECT_FALSE(Texts::englishTable().empty()) << "the English table is read at start";

    // A second launch on the same save, whose choice is English: the override changes the language
    // shown but must not be stored as the player's choice.
    AppDelegate overridden;
    overridden.setLanguage("zh");
    ASSERT_TRUE(overridden.applicationDidFinishLaunching());
    EXPECT_EQ(Texts::language(), Language::Chinese);
    EXPECT_EQ(data->getLanguageChoice(), LanguageChoice::English) << "--lang is for the run; the choice stays";
}
