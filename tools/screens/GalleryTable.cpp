// The gallery's table: one line per screen or popup (a later screen adds its line here).
#include "tools/screens/Gallery.h"

#include "engine/scene/Scene.h"
#include "game/app/LoadingScene.h"
#include "game/app/LoginScene.h"
#include "game/app/PosterScene.h"
#include "game/battle/BossComing.h"
#include "game/battle/CGCGLayer.h"
#include "game/battle/CGSBLayer.h"
#include "game/battle/GameAwardShow.h"
#include "game/battle/GamePause.h"
#include "game/battle/BattleScene.h"
#include "game/battle/TGSBLayer.h"
#include "game/battle/TGSLLayer.h"
#include "game/data/CalendarRecords.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/data/LevelData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/ui/CGScene.h"
#include "game/ui/GEMLayer.h"
#include "game/ui/GKZBLayer.h"
#include "game/ui/JJSJLayer.h"
#include "game/ui/JJSXLayer.h"
#include "game/ui/LBCLayer.h"
#include "game/ui/MainScene.h"
#include "game/ui/QDJMLayer.h"
#include "game/ui/RWJMLayer.h"
#include "game/ui/SettingLayer.h"
#include "game/ui/WJZBLayer.h"
#include "game/ui/XBJMLayer.h"
#include "game/ui/XYJLScene.h"
#include "game/ui/XYJTCLayer.h"
#include "game/ui/XZXTLayer.h"
#include "game/ui/YHBJLayer.h"
#include "game/ui/YKJMLayer.h"
#include "game/ui/ZLTSLayer.h"
#include "game/ui/ZSXYLayer.h"
#include "game/widgets/FighterLVUp.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/NewHandTip.h"
#include "game/widgets/TipTexts.h"
#include "game/widgets/TopLayer.h"
#include "game/support/Texts.h"

using namespace gallery;

namespace {

// The stage whose extra block fills the most reward rows.
int stageWithExtras()
{
    // Stays at stage 0 when no stage has an extra block with a reward in it, so callers always get
    // a usable stage number.
    int best = 0, bestRows = 0;
    for (int stage = 0; stage < GameConfigData::kLevelCount; ++stage) {
        const LevelData* level = profile()->getLevelDataByLevel(stage);
        if (!level || !level->extra) continue;
        const LevelExtra& e = *level->extra;
        // Each comparison adds 0 or 1, so this counts kinds of reward and not amounts: 500 coins
        // and 2 stones with no exp or medal make 2 rows.
        const int rows = (e.coin > 0) + (e.exp > 0) + (e.stone > 0) + (e.medal > 0);
        // The strict comparison keeps the earliest stage on a tie, which holds the choice steady
        // from run to run as long as the level data stays the same. Both values must change
        // together, or later stages would be compared with the wrong count.
        if (rows > bestRows) best = stage, bestRows = rows;
    }
    return best;
}

// A stage battle of the profile's current stage, as the stage preparation starts one.
engine::Scene* currentStageBattle() { return createBattleScene(BattleSetup::forStage(profile()->getCurLevel())); }

// The first stage's battle with its boss called in at once, to be seen at its resting place under
// the head-up display.
engine::Scene* bossAtRest()
{
    engine::Scene* scene = currentStageBattle();
    // The boss is called in from a scheduled callback, not while the scene is being built, so the
    // battle is already running when it arrives. The shot's step count has to cover this delay as
    // well as the boss's whole entrance.
    scene->scheduleOnce([](float) {
        const LevelData* level = profile()->getLevelDataByLevel(profile()->getCurLevel());
        // The level is looked up when the callback fires, so the profile's current stage must not
        // change between build and then. With no factory or no level data the boss is left out
        // without a word, and the picture shows the plain battle.
        if (EnemyFactory* waves = EnemyFactory::getInstance(); waves && level) waves->addEnemyBoss(level->boss);
    }, 0.05f, "boss");
    return scene;
}

// Fills the popup with four kinds of reward in one call, to show its fullest row; expReward() is
// the counterpart with a single one.
JLTCLayer* fourRewards()
{
    JLTCLayer* popup = JLTCLayer::create();
    popup->addAWardItem({EAWard_Coin, 2000}, {EAWard_Diamond, 20}, {EAWard_Stone, 5}, {EAWard_SecKill, 1});
    return popup;
}

// Called from the shot's build step, not from prepare, so it changes the profile even when the
// gallery shows a given save and skips prepare.
JLTCLayer* openedChest()
{
    // This is the profile's own chest, changed in place. The values stay after the popup is made,
    // so a later shot that reads chest 0 sees them unless its prepare resets them.
    GKBaoXiang* chest = profile()->getGKBaoXiang(0);
    chest->ps = 30;
    chest->coin = 500;
    chest->stone = 2;
    chest->state = GKBaoXiang::Opened;
    JLTCLayer* popup = JLTCLayer::create();
    popup->addGKBaoXiang(chest);
    return popup;
}

// Like openedChest(), this runs in the build step and writes into the profile itself. The popup's
// create() is given no fighter or level, so the values have to be in place before it is called.
FighterLVUp* levelUp()
{
    FighterData* fighter = profile()->getCurFighter();
    fighter->mCurLevel = 4;
    // The sum covers the upgrade amounts for levels 4, 5 and 6, starting at the level set just
    // above. Changing that level means changing these three arguments with it, or the EXP no
    // longer fits the start.
    fighter->mCurEXP = getUpgradeEXPByLevel(4) + getUpgradeEXPByLevel(5) + getUpgradeEXPByLevel(6);
    return FighterLVUp::create();
}

// The printing is started here because no battle or menu does it for this shot; the table gives it
// 300 steps to run before the picture.
NewHandTip* stageClearTip()
{
    NewHandTip* tip = NewHandTip::create(NG_TEXT(kStageClearTip), 300, 330);
    tip->addHand({240, 160}, nullptr);
    tip->startPrint();
    return tip;
}

JLTCLayer* expReward()
{
    JLTCLayer* popup = JLTCLayer::create();
    popup->addEXP(350);
    return popup;
}

} // namespace

// The table is built on the first call and shared by later ones. Building it only stores the
// functions: the profile is touched and scenes are made when a shot's prepare and build are run,
// prepare first, because many screens read the profile as they are created.
const std::vector<Shot>& galleryShots()
{
    // Names must be unique, as each one becomes a file name. A null prepare has to be tested
    // before use, since calling an empty std::function throws. In the loops over 40 stages
    // setCurLevel() comes first, because the star and unlock calls name no stage; the loop leaves
    // stage 39 current, so the stage map then sets 40. Its stars follow s % 4 == 3 ? 1 : 3 - s %
    // 3, which gives 3, 2, 1, 1, 2, 1, 3, 1 for stages 0 to 7, a mix of all three ratings.
    static const std::vector<Shot> shots = {
        {"login", LoginScene::kIntroEnd - 2, nullptr, [] { return LoginScene::createScene(); }},
        {"comic", 126, nullptr, [] { return PosterScene::createScene(); }},
        {"loading", 45, seasoned, [] { return LoadingScene::createScene([] {}); }},
        {"mainscene", 90, signedInToday, [] { return MainScene::createScene(); }},
        {"mainscene_sign_in_due", 90, seasoned, [] { return MainScene::createScene(); }},
        {"mainscene_first_tip", 200, newcomer, [] { return MainScene::createScene(); }},
        {"settinglayer", 30, seasoned, [] { return overMenu(SettingLayer::create()); }},
        {"qdjmlayer_sign_in_novice", 30, [] { seasoned(); Daily d{1, 1, 3}; profile()->setNovDaily(&d); }, [] { return overMenu(QDJMLayer::create()); }},
        {"qdjmlayer_sign_in_cyclic", 30, [] { seasoned(); Daily n{1, 1, 7}, c{GameConfigData::getSystemMonth(), GameConfigData::getSystemDay(), 11}; profile()->setNovDaily(&n); profile()->setCycDaily(&c); }, [] { return overMenu(QDJMLayer::create()); }},
        {"rwjmlayer_tasks", 30, seasoned, [] { return overMenu(RWJMLayer::create()); }},
        {"xbjmlayer_treasure_hunt", 40, seasoned, [] { return overMenu(XBJMLayer::create()); }},
        {"xyjlscene_nebula_rewards", 30, [] { seasoned(); for (int s = 0; s < 40; ++s) { profile()->setCurLevel(s); profile()->setCurLevelStar(3); profile()->setMaxUnLockLevel(); } profile()->ReNewNebulaAward(); profile()->getNebulaAward(0)->taken = true; }, [] { return overMenu(XYJLScene::create()); }},
        {"xyjtclayer_chest_claimable", 40, [] { seasoned(); for (int s = 0; s < 40; ++s) { profile()->setCurLevel(s); profile()->setCurLevelStar(3); profile()->setMaxUnLockLevel(); } }, [] { return overMenu(XYJTCLayer::create(2)); }},
        {"zsxylayer_wishing", 30, seasoned, [] { return overMenu(ZSXYLayer::create()); }},
        {"zsxylayer_too_few_diamonds", 30, [] { seasoned(); profile()->addDiamond(-profile()->getDiamond()); }, [] { ZSXYLayer* wish = ZSXYLayer::create(); wish->XYCallback(nullptr); return overMenu(wish); }},
        {"yhbjlayer_diamond_shop", 30, [] { seasoned(); profile()->setMonth(GameConfigData::getSystemMonth()); profile()->setDay(GameConfigData::getSystemDay()); profile()->setLimitPurchase(1, 0, 0, 1, 0); }, [] { return overMenu(YHBJLayer::create()); }},
        {"ykjmlayer_bronze_card", 30, [] { seasoned(); Daily n{1, 1, 3}, c{1, 1, 30}; profile()->setNovDaily(&n); profile()->setBronzeCardDaily(&c); }, [] { return overMenu(YKJMLayer::create()); }},
        {"cgscene_stage_map", 40, [] { seasoned(); for (int s = 0; s < 40; ++s) { profile()->setCurLevel(s); profile()->setCurLevelStar(s % 4 == 3 ? 1 : 3 - s % 3); profile()->setMaxUnLockLevel(); } profile()->setCurLevel(40); }, [] { return CGScene::createScene(); }},
        {"cgscene_first_tip", 200, newcomer, [] { return CGScene::createScene(); }},
        {"gkzblayer_preparation", 60, [] { seasoned(); profile()->setCurLevel(stageWithExtras()); }, [] { return GKZBLayer::createScene(); }},
        {"gkzblayer_tutorial_tip", 200, newcomer, [] { return GKZBLayer::createScene(); }},
        {"wjzblayer_endless", 30, seasoned, [] { return WJZBLayer::createScene(); }},
        {"lbclayer_training", 30, seasoned, [] { return LBCLayer::createScene(); }},
        {"newgame_battle", 240, seasoned, currentStageBattle},
        {"newgame_boss_at_rest", 130, seasoned, bossAtRest},
        {"newgame_tutorial_tip", 90, newcomer, currentStageBattle},
        {"gamepause_pause_menu", 90, seasoned, [] { return overBattle(GamePause::create()); }},
        {"bosscoming_boss_warning", 20, seasoned, [] { return overBattle(BossComing::create(nullptr)); }},
        {"tgsl_victory_banner", 24, nullptr, [] { return overBattle(TGSLLayer::create()); }},
        {"tgsb_defeat_banner", 10, nullptr, [] { return overBattle(TGSBLayer::create()); }},
        {"cgcg_stage_clear_3_stars", 90, seasoned, [] { return CGCGLayer::createScene(stageWithExtras(), 3, 1234567); }},
        {"cgcg_stage_clear_1_star", 90, seasoned, [] { return CGCGLayer::createScene(0, 1, 4820); }},
        {"cgcg_stage_clear_tutorial", 200, newcomer, [] { return CGCGLayer::createScene(0, 2, 8610); }},
        {"cgsb_stage_failed", 10, seasoned, [] { return CGSBLayer::createScene(); }},
        {"gameawardshow_endless", 90, seasoned, [] { return GameAwardShow::createScene(GAMETPYE_WJ, 386250, 1200, 5400, 30, 12); }},
        {"gameawardshow_training", 90, seasoned, [] { return GameAwardShow::createScene(GAMETPYE_LBC, 98000, 16, 5); }},
        {"jltc_reward_four_items", 60, seasoned, [] { return overMenu(fourRewards()); }},
        {"jltc_reward_one_item", 60, seasoned, [] { return overMenu(expReward()); }},
        {"jltc_chest_opened", 60, seasoned, [] { return overMenu(openedChest()); }},
        {"fighterlvup_level_up", 60, seasoned, [] { return overMenu(levelUp()); }},
        {"toplayer_top_bar", 5, seasoned, [] { return overMenu(nullptr); }},
        {"newhandtip_tip", 300, nullptr, [] { return overMenu(stageClearTip()); }},
        {"jjsj_mech_upgrade", 60, [] { seasoned(); profile()->addCoin(-100000); profile()->getCurFighter()->mCurEMain = 7; }, [] { return JJSJLayer::createScene(); }},
        {"jjsj_upgrade_tutorial_tip", 200, [] { seasoned(); profile()->setNewHandStep(1); }, [] { return JJSJLayer::createScene(); }},
        {"zlts_combat_power", 24, seasoned, [] { return overMenu(ZLTSLayer::create(850, 1975)); }},
        {"bsxt_gems", 30, [] { seasoned(); profile()->addCurStone(60); profile()->setStoneLevel(4); }, [] { return overMenu(GEMLayer::create()); }},
        {"xzxt_medals", 30, [] { seasoned(); profile()->addCurMedal(40); profile()->setMedalLevel(10); }, [] { return overMenu(XZXTLayer::create()); }},
        {"jjsx_star_up", 30, [] { seasoned(); profile()->addCurfighterPieces(75); profile()->setFighterStarUp(); profile()->setFighterStarUp(); }, [] { return overMenu(JJSXLayer::create()); }},
    };
    // The vector is static, so the reference stays good until the program ends and callers may
    // keep pointers to its shots.
    return shots;
}
