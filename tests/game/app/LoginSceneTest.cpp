/*
 * Checks that the login scene moves on only when both its intro and its pictures are done,
 * whichever is slower, and that a new player passes through the comic first. The tutorial step in
 * the profile chooses the way: at -1 the comic is shown, at 0 or 2 the main screen follows
 * directly.
 */
#include "game/app/LoginScene.h"

#include "game/app/PosterScene.h"
#include "tests/game/app/ShellFixture.h"

class LoginSceneTest : public ShellFixture {};

TEST_F(LoginSceneTest, WaitsForTheIntroHoweverFastThePicturesLoad)
{
    data->setNewHandStep(2);
    engine.runScene(LoginScene::createScene());
    ASSERT_TRUE(engine.waitForTextureDecoder());
    engine.step(2);
    ASSERT_EQ(runningLayer<LoginScene>()->getTexturesLoaded(), LoginScene::kPictureCount);
    // With the two steps above this makes kIntroEnd - 1, one frame short of the end. The next two
    // steps finish the intro and change the scene.
    engine.step(LoginScene::kIntroEnd - 3);
    EXPECT_FALSE(runningLayer<LoginScene>()->isIntroFinished());
    EXPECT_FALSE(shows("MainScene"));
    engine.step(2);
    EXPECT_TRUE(shows("MainScene"));
}

TEST_F(LoginSceneTest, WaitsForAllTwentyFourPicturesHoweverLongTheIntroIdles)
{
    data->setNewHandStep(2);
    engine.holdTextureCompletions(true);
    engine.runScene(LoginScene::createScene());
    ASSERT_TRUE(engine.waitForTextureDecoder());
    engine.step(400);
    LoginScene* login = runningLayer<LoginScene>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isIntroFinished());
    // Releases all but one picture, so a single missing one must still hold the scene.
    for (int i = 0; i < LoginScene::kPictureCount - 1; ++i) ASSERT_TRUE(engine.releaseTextureCompletion());
    engine.step(5);
    EXPECT_FALSE(shows("MainScene"));
    ASSERT_TRUE(engine.releaseTextureCompletion());
    engine.step();
    EXPECT_TRUE(shows("MainScene"));
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(LoginSceneTest, ANewPlayerSeesTheComicOnceAndItsStepIsSaved)
{
    ASSERT_EQ(data->getNewHandStep(), -1);
    engine.runScene(LoginScene::createScene());
    engine.waitForTextureDecoder();
    ASSERT_TRUE(engine.stepUntil([&] { return runningLayer<PosterScene>() != nullptr; }, 200));
    int frames = 0;
    ASSERT_TRUE(engine.stepUntil([&] { return shows("MainScene"); }, 400, &frames));
    // The comic's 125 frames, then 1.5 s.
    EXPECT_GE(frames, PosterScene::kLastFrame + 89);
    // 1.5 s is 90 frames at 60 a second, so the wait should be near 125 + 90 = 215. The band from
    // 214 to 217 leaves room for the frames at the changes of scene.
    EXPECT_LE(frames, PosterScene::kLastFrame + 92);
    EXPECT_EQ(data->getNewHandStep(), 0);
    EXPECT_EQ(savedProfile()->getNewHandStep(), 0);

    engine.runScene(LoginScene::createScene());
    engine.waitForTextureDecoder();
    // The comic takes at least 214 frames, so reaching the main screen within 200 shows that it
    // was skipped this time.
    ASSERT_TRUE(engine.stepUntil([&] { return shows("MainScene"); }, 200));
    EXPECT_EQ(warnings(), 0u) << logText();
}
