// The screen gallery over two players' saves, a new one and one forty stages in with mixed stars
// and chests: every screen finds every widget and picture, so the gallery logs no warning.
#include "game/data/GameConfigData.h"

#include "engine/testing/AssetFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct GalleryRun {
    int status = -1;
    std::string output;
};

GalleryRun runGallery(const std::string& save, const std::string& out)
{
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy NG_ASSET_ROOT='") +
                                engine::AssetFolder::gameAssetRoot() + "' '" NG_SCREENS_PROGRAM "' --out '" + out +
                                "' --save '" + save + "' 2>&1";
    GalleryRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return run;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe.get())) run.output += buffer.data();
    run.status = pclose(pipe.release());
    return run;
}

} // namespace

TEST(GalleryProfiles, EveryScreenRendersWithoutAWarningForANewAndASeasonedPlayer)
{
    engine::AssetFolder folder;
    const std::string fresh = folder.pathOf("fresh.xml");
    const std::string seasoned = folder.pathOf("seasoned.xml");
    {
        GameConfigData profile;
        profile.setSaveFilePath(fresh);
        profile.initData();
        ASSERT_TRUE(profile.writeData());
    }
    {
        GameConfigData profile;
        profile.setSaveFilePath(seasoned);
        profile.initData();
        for (int stage = 0; stage < 40; ++stage) {
            profile.setCurLevel(stage);
            profile.setCurLevelStar(stage % 4 == 3 ? 1 : 3 - stage % 3);
            profile.setCurLevelScore(1000 + stage * 37);
            profile.setMaxUnLockLevel();
        }
        // Chests: the first ones opened, then one earned and waiting, the rest not yet earned.
        for (int chest = 0; chest < 5; ++chest) profile.getGKBaoXiang(chest)->state = GKBaoXiang::Opened;
        profile.getGKBaoXiang(5);
        profile.setCurLevel(40);
        profile.addCoin(54321);
        profile.addDiamond(95);
        profile.setNewHandStep(2);
        ASSERT_TRUE(profile.writeData());
        ASSERT_EQ(profile.getGKBaoXiang(5)->state, GKBaoXiang::Earned);
    }
    for (const std::string& save : {fresh, seasoned}) {
        SCOPED_TRACE(save);
        const GalleryRun run = runGallery(save, folder.pathOf("shots"));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("screens: "), std::string::npos) << "the gallery reported something: " << run.output;
    }
}
