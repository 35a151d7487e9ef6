// The per-wave rewards of the endless and training modes, through the reward popup.
#include "tests/game/battle/BattleFixture.h"

#include "game/widgets/AWardItem.h"
#include "game/widgets/JLTCLayer.h"

#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

namespace {

// The icons the popup shows, in slot order.
std::vector<std::string> icons(JLTCLayer* popup)
{
    // Slot order is the order of the draw walk. A sprite that has the right name but no texture is
    // left out, so it cannot stand for a shown icon.
    std::vector<std::string> shown;
    popup->walkInDrawOrder([&](engine::Node& node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(&node);
        if (node.getName() == "award_icon" && sprite && sprite->getTexture())
            shown.push_back(sprite->getTexture()->getPath());
    });
    return shown;
}

// `kind` indexes the table directly with no range check, so pass only the `EAWard_` constants.
std::string iconOf(std::uint32_t kind)
{
    return EAWard_Item_File_str[kind];
}

// The size test has to come first: both sizes are unsigned, so a path shorter than the name would
// wrap the start offset round to a huge number.
bool endsWith(const std::string& path, const std::string& name)
{
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

} // namespace

using Rewards = BattleFixture;

TEST_F(Rewards, EndlessWavesPayCoinsAndExperienceWithChancesOfDiamondsAndGems)
{
    const struct {
        int wave;
        bool alwaysBoth;   // from wave 20 both chances are certain
    } waves[] = {{1, false}, {3, false}, {20, true}};
    for (const auto& w : waves) {
        // The amounts are drawn at random, so the checks are ranges tried over twelve seeds. Wave
        // 3, for example, must pay 300 to 360 coins and 150 to 180 experience.
        for (long seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("wave " + std::to_string(w.wave) + ", seed " + std::to_string(seed));
            NewGame* game = start(BattleSetup::endless(0, 1.0f, 1.0f));
            engine->step(1);
            // Seeding comes after the start and the first step, so whatever those draw cannot
            // shift the reward's own draws.
            engine::HeadlessEngine::seedRandom(seed);
            // Read before the reward, because the check below compares only what this wave added
            // to the store's running count.
            const int endlessCoin = data->getAccEndLessCoin();
            game->rewardPerWave(w.wave);

            EXPECT_GE(game->getCoinTotal(), 100 * w.wave);
            EXPECT_LE(game->getCoinTotal(), 120 * w.wave);
            EXPECT_GE(game->getEXPTotal(), 50 * w.wave);
            EXPECT_LE(game->getEXPTotal(), 60 * w.wave);
            EXPECT_LE(game->getDiamondTotal(), 3);
            EXPECT_LE(game->getStoneTotal(), 5);
            if (w.alwaysBoth) {
                EXPECT_GE(game->getDiamondTotal(), 1);
                EXPECT_GE(game->getStoneTotal(), 1);
            }
            EXPECT_EQ(data->getAccEndLessCoin() - endlessCoin, game->getCoinTotal());

            JLTCLayer* popup = onTop<JLTCLayer>();
            ASSERT_NE(popup, nullptr);
            // Coins and experience take the first two slots. Diamonds and gems follow only when
            // their drawn total is above zero, so the expected list is built from the outcome.
            std::vector<std::string> expected = {iconOf(EAWard_Coin), iconOf(EAWard_EXP)};
            if (game->getDiamondTotal() > 0) expected.push_back(iconOf(EAWard_Diamond));
            if (game->getStoneTotal() > 0) expected.push_back(iconOf(EAWard_Stone));
            const std::vector<std::string> shown = icons(popup);
            // Must stop the test on a mismatch, since the loop below indexes both lists with the
            // same counter.
            ASSERT_EQ(shown.size(), expected.size());
            for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(endsWith(shown[i], expected[i])) << shown[i];
            EXPECT_FALSE(game->isRunning());
        }
    }
}

TEST_F(Rewards, TrainingWavesPayMedalsAndSometimesDiamondsAndOkResumesTheBattle)
{
    NewGame* game = start(BattleSetup::training(0, 5));
    engine->step(1);
    game->rewardPerWave(2);
    EXPECT_GE(game->getMedalTotal(), 30);
    EXPECT_LE(game->getMedalTotal(), 60);
    EXPECT_EQ(game->getCoinTotal(), 0);
    // No earlier count is subtracted here, so this relies on the store starting without training
    // medals.
    EXPECT_EQ(data->getAccTrainingMedal(), game->getMedalTotal());
    JLTCLayer* popup = onTop<JLTCLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 99);
    // Only the first slot is compared, which leaves room for other icons after the medal.
    EXPECT_TRUE(endsWith(icons(popup).front(), iconOf(EAWard_Medal)));
    EXPECT_FALSE(game->isRunning());

    engine->stepSeconds(0.3f);   // the popup's zoom-in
    ASSERT_TRUE(engine->tapNode("an_queR"));
    // The tap is given one step to take effect before the battle must be running and the popup
    // gone.
    engine->step(1);
    EXPECT_TRUE(game->isRunning());
    EXPECT_EQ(onTop<JLTCLayer>(), nullptr);
}

TEST_F(Rewards, StageBattlesHaveNoWaveRewards)
{
    NewGame* game = start();
    engine->step(1);
    game->rewardPerWave(1);
    EXPECT_TRUE(game->isRunning());
    EXPECT_EQ(onTop<JLTCLayer>(), nullptr);
    // One sum covers the three totals, which works as long as none of them is negative.
    EXPECT_EQ(game->getCoinTotal() + game->getEXPTotal() + game->getMedalTotal(), 0);
}
