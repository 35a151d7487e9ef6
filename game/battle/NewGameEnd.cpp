// Skills, the boss bar, the per-wave rewards and the end of a battle.
#include "game/battle/NewGame.h"

#include "game/support/Random.h"
#include "game/battle/BossComing.h"
#include "game/battle/CGCGLayer.h"
#include "game/battle/GameAwardShow.h"
#include "game/battle/TGSBLayer.h"
#include "game/battle/TGSLLayer.h"
#include "game/craft/FFactory.h"
#include "game/craft/Fighter.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyFactory.h"
#include "game/props/PropFactory.h"
#include "game/widgets/AWardItem.h"
#include "game/widgets/JLTCLayer.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

// The effects setting is read on every call, so switching it mid-battle counts from the next sound
// on.
void playEffect(const char* file)
{
    if (GameConfigData::sharedGameConfigData()->getEffectEnable()) AudioEngine::getInstance().playEffect(file);
}

} // namespace

// --- skills ------------------------------------------------------------------------------------

void NewGame::skillFirstCallback(Ref*)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // With no uses left, the button does nothing: no copies, no save, no sound.
    if (data->getSecKill() <= 0) return;
    secKill();
    // The use is taken off before writeData, so the save is made with the lowered count.
    data->addSecKill(-1);
    data->writeData();
    playEffect("music/flyaway.mp3");
}

void NewGame::skillSecCallback(Ref*)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    if (data->getInvincibility() <= 0) return;
    _fighter->setInvincibilityTime(kShieldSeconds);
    data->addInvincibility(-1);
    data->writeData();
    playEffect("music/sheildlose.mp3");
}

// Launches the copies side by side, each in the middle of its own equal strip of the window. With
// a width of 480 and four copies, spacing is 120 and they start at x 60, 180, 300 and 420. It
// spends no count itself; skillFirstCallback does that, so the tutorial can call it for free.
void NewGame::secKill()
{
    const float width = Director::getInstance()->getWinSize().width;
    const float spacing = width / kCloneCount;
    for (int i = 0; i < kCloneCount; ++i) addClone(spacing / 2 + spacing * i);
}

void NewGame::addClone(float x)
{
    Fighter* clone = FFactory::cloneCurFighter();
    if (!clone) return;
    clone->FighterLVUp(3);
    // The copy's craft layout flies, not the fighter node: its boxes and muzzles are read from the
    // layout's position, so its bullets and body hit along the whole flight.
    Node* craft = clone->getCraftLayout();
    if (craft) {
        craft->setPosition(x, clone->getFighterSize().height / 2);
        const float height = Director::getInstance()->getWinSize().height;
        // The climb is one window height in 3 s: in a window 800 high, a craft starting at y 40
        // ends at y 840. Only then does removeClone take the copy out of the battle.
        craft->runAction(Sequence::create(MoveBy::create(3.0f, Vec2(0, height)),
                                          CallFunc::create([this, clone] { removeClone(clone); })));
    }
    addChild(clone, 99);
    // The collision step walks _clones, so this entry is what makes the copy's bullets and body
    // hit. removeClone has to undo both this and the addChild.
    _clones.emplace_back(clone);
}

void NewGame::removeClone(Fighter* clone)
{
    auto found = std::find_if(_clones.begin(), _clones.end(),
                              [clone](const RefPtr<Fighter>& held) { return held.get() == clone; });
    // A copy that is no longer listed is left alone, so a repeated call does no harm.
    if (found == _clones.end()) return;
    // This runs inside the copy's own action: it must outlive the call, so it goes at the end of
    // the frame instead of now.
    clone->retain();
    // Pairs with the retain, so the count balances once the frame's pool is drained.
    clone->autorelease();
    clone->removeFromParent();
    _clones.erase(found);
}

// --- the boss bar --------------------------------------------------------------------------------

void NewGame::showBossHP()
{
    const auto& bosses = _enemyFactory->getEnemyBosses();
    // The last boss in the list gets the bar; with an empty list nothing changes.
    if (!bosses.empty()) showBossHP(bosses.back().get());
}

void NewGame::showBossHP(Enemy* boss)
{
    if (!boss) return;
    setBossBarVisible(true);
    char level[24];
    // Stages count from 0, so stage 0 reads "LV.1".
    std::snprintf(level, sizeof level, "LV.%d", _setup.stage + 1);
    if (_display.bossLevel) _display.bossLevel->setString(level);
    if (_display.bossName) _display.bossName->setString("Boss");
    _boss = boss;
    // Cleared for each boss shown, so every one can give its own half-life shower in updateBossHP.
    _halfLifeShowerGiven = false;
    if (!_tutorial && _propFactory) _propFactory->addAllProp();
    schedule(&NewGame::updateBossHP);
}

void NewGame::updateBossHP(float)
{
    if (!_boss) return;
    const int life = _boss->getLife();
    const int full = _boss->getFullLife();
    // Tested before the life > 0 branch, so a boss that drops from 60 of 100 straight to 0 still
    // gives its shower before the bar closes. The half is an integer division: with a full life of
    // 101 the limit is 50, and the shower comes at 49.
    if (life < full / 2 && !_halfLifeShowerGiven && !_tutorial) {
        if (_propFactory) _propFactory->addAllProp();
        _halfLifeShowerGiven = true;
    }
    if (life > 0) {
        // The casts keep the fraction: 30 of 120 gives 25, where integer division would give 0.
        if (_display.boss) _display.boss->setPercent(float(life) / float(full) * 100.0f);
        return;
    }
    // The boss is dead: the timer ends itself and the bar goes, while _boss keeps its value.
    unschedule(&NewGame::updateBossHP);
    setBossBarVisible(false);
}

// --- the wave director's events ---------------------------------------------------------------

void NewGame::showBossWarning(std::function<void()> finished)
{
    // finished is moved only on the branch that hands it to the overlay. Without a scene it runs
    // at once, so the caller waiting for it still goes on.
    if (Scene* scene = getScene()) scene->addChild(BossComing::create(std::move(finished)), 99);
    else if (finished) finished();
}

// Draws the wave's reward and books each amount twice: in the battle's own totals, which
// ToGameAwardShow passes to the result screen, and in the accumulated totals of the data store.
// The battle is then paused until the pop-up is answered.
void NewGame::rewardPerWave(int wave)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    std::vector<AWardItem> items;
    if (_setup.mode == GAMETPYE_WJ) {
        // The bounds grow with the wave: wave 3 draws between 300 and 360 coins.
        const int coins = getRand(100 * wave, 120 * wave);
        _coinTotal += coins;
        data->addAccEndLessCoin(coins);
        const int exp = getRand(50 * wave, 60 * wave);
        _expTotal += exp;
        data->addAccEndLessEXP(exp);
        int diamonds = 0;
        // The chance grows by 5 points a wave: at wave 3 a roll of 15 or less wins, and from wave
        // 20 on the left side is at least 100.
        if (5 * wave >= getRand(1, 100)) {
            diamonds = getRand(1, 3);
            _diamondTotal += diamonds;
            data->addAccEndLessDia(diamonds);
        }
        int gems = 0;
        // Same scheme with 15 points a wave, so wave 7 already reaches 105.
        if (15 * wave >= getRand(1, 100)) {
            gems = getRand(1, 5);
            _stoneTotal += gems;
            data->addAccEndLessStone(gems);
        }
        items.push_back({EAWard_Coin, coins});
        items.push_back({EAWard_EXP, exp});
        // Empty prizes are left out, so this mode lists two to four items and the training mode
        // one or two, which fits the cases in showRewardPopup.
        if (diamonds > 0) items.push_back({EAWard_Diamond, diamonds});
        if (gems > 0) items.push_back({EAWard_Stone, gems});
    } else if (_setup.mode == GAMETPYE_LBC) {
        const int medals = getRand(15 * wave, 30 * wave);
        _medalTotal += medals;
        data->addAccTrainingMedal(medals);
        int diamonds = 0;
        if (5 * wave >= getRand(1, 100)) {
            diamonds = getRand(1, 3);
            _diamondTotal += diamonds;
            data->addAccTrainingDia(diamonds);
        }
        items.push_back({EAWard_Medal, medals});
        if (diamonds > 0) items.push_back({EAWard_Diamond, diamonds});
    } else {
        // Stage mode has no wave reward and must leave before the pause below.
        return;
    }
    pauseBattle();
    showRewardPopup(items);
}

void NewGame::showRewardPopup(const std::vector<AWardItem>& items)
{
    JLTCLayer* popup = JLTCLayer::create();
    Scene* scene = getScene();
    if (!popup || !scene) {
        // The caller has already paused the battle; with no pop-up there would be no OK to resume
        // it.
        resumeBattle();
        return;
    }
    // OK resumes whatever battle the popup's scene holds and closes the popup.
    auto ok = [popup](Ref*) {
        // Looked up before close(), because the battle is found through the scene the popup is in.
        if (NewGame* battle = NewGame::inSceneOf(popup)) battle->resumeBattle();
        popup->retain();   // this call-back belongs to the popup: keep it until the frame ends
        popup->autorelease();
        popup->close();
    };
    // The list must hold one to four items: the default case reads items[3], so an empty list must
    // not get here.
    switch (items.size()) {
    case 1: popup->addAWardItem(items[0], ok); break;
    case 2: popup->addAWardItem(items[0], items[1], ok); break;
    case 3: popup->addAWardItem(items[0], items[1], items[2], ok); break;
    default: popup->addAWardItem(items[0], items[1], items[2], items[3], ok); break;
    }
    popup->setScale(1.0f);
    popup->runAction(Sequence::create(ScaleTo::create(0.1f, 1.25f), ScaleTo::create(0.1f, 1.0f)));
    scene->addChild(popup, 99);
}

// --- the end of a battle -----------------------------------------------------------------------

void NewGame::victory(float)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    const int stage = _setup.stage;
    // The store keeps stars and best scores for its current stage: the battle's own.
    data->setCurLevel(stage);
    const int unlocked = data->getMaxUnLockLevel();
    // May be null, in which case the default StarScore does the rating.
    const StarScore* thresholds = data->getCurLevelStarScore();
    const StarScore fallback;
    const int bestScore = data->getCurLevelScore();
    const int bestStars = data->getCurLevelStar();
    const int score = _fighter->getScore();

    const int maxLife = _fighter->getMaxLife();
    // A maximum life of zero counts as ratio 0 instead of dividing by it.
    const float lifeRatio = maxLife > 0 ? float(_fighter->getLife()) / float(maxLife) : 0.0f;
    const int stars = (thresholds ? *thresholds : fallback).rate(lifeRatio, score);
    // The score is compared only when the stars at least match the record. Against a best of 3
    // stars and 5000 points, a run with 2 stars and 9000 points changes neither.
    if (stars >= bestStars) {
        data->setCurLevelStar(stars);
        if (score > bestScore) data->setCurLevelScore(score);
    }
    // Only winning the furthest unlocked stage, or one past it, moves the limit on; replaying an
    // earlier stage does not, nor does a win once the limit is above kLevelCount - 1.
    if (unlocked <= GameConfigData::kLevelCount - 1 && stage >= unlocked) data->setMaxUnLockLevel();
    data->writeData();
    data->checkFighterUnlocks();

    _won = true;
    // Frozen here for ToCGCG, since the battle runs on under the banner and the fighter's score
    // can still rise.
    _stars = stars;
    _victoryScore = score;
    if (TGSLLayer* banner = TGSLLayer::create()) addChild(banner, 99);
    scheduleOnce(&NewGame::ToCGCG, kStageClearDelay);
}

void NewGame::ToCGCG(float)
{
    // The screen pays the record that was played (past the last stage, the last one again) and
    // shows the score the stars were given for, not what the last second added.
    if (Scene* scene = CGCGLayer::createScene(_enemyFactory->getPlayedStage(), _stars, _victoryScore))
        Director::getInstance()->replaceScene(scene);
}

void NewGame::gameOver()
{
    // Only stage mode shows the defeat banner; the other modes go straight to their result screen.
    if (_setup.mode == GAMETPYE_CG) TOCGSB();
    else ToGameAwardShow(0);
}

void NewGame::TOCGSB()
{
    Scene* scene = getScene();
    TGSBLayer* banner = TGSBLayer::create();
    if (!scene || !banner) return;
    scene->addChild(banner, 99);
    // The banner makes the timed switch itself, so it has to be in the scene first.
    banner->TOCGSB();
}

void NewGame::ToGameAwardShow(float)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    const int score = _fighter->getScore();
    Scene* scene = nullptr;
    if (_setup.mode == GAMETPYE_WJ) {
        data->addAccEndlessScore(score);
        // Every mode but endless takes the training branch below, which holds because gameOver
        // sends stage mode elsewhere.
        scene = GameAwardShow::createScene(_setup.mode, score, _expTotal, _coinTotal, _diamondTotal, _stoneTotal);
    } else {
        data->addAccTrainingScore(score);
        scene = GameAwardShow::createScene(_setup.mode, score, _medalTotal, _diamondTotal);
    }
    // The running totals feed the achievements; a battle's score is not left to the next save.
    data->writeData();
    if (scene) Director::getInstance()->replaceScene(scene);
}
