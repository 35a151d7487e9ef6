/*
 * Plays one battle on a fixed clock and turns its outcome into a result and, on request, JSON.
 * run() checks the plan, rebuilds the shared data store from the profile, resets the Director,
 * builds the scene and steps it frame by frame. A step reads the view, asks the input source for
 * touches and clock, delivers them and runs the main loop once; until the battle ends, the
 * observer then counts what changed. Director, clock and data store are shared by the whole
 * process, so runs must follow one another, and each exit after the Director's reset also releases
 * the clock.
 */
#include "game/sim/BattleRunner.h"

#include "game/support/Random.h"
#include "game/battle/CGCGLayer.h"
#include "game/battle/CGSBLayer.h"
#include "game/battle/BattleScene.h"
#include "game/battle/GameAwardShow.h"
#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/craft/bullet/Bullet.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/sim/Autopilot.h"
#include "game/sim/BattleNames.h"
#include "game/sim/BattleView.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace {

constexpr int kTutorialDone = 2;
// About 2,777 hours, far beyond the 15 simulated minutes a plan allows by default, so the
// protection does not run out in the middle of a battle.
constexpr float kNeverHitSeconds = 1.0e7f;
// 360 frames are 6 s at 60 steps a second, which leaves 2 s of margin; the waiting loops in run()
// give up after that.
constexpr int kResultScreenFrames = 60 * 6;   // the stage-clear screen comes 4 s after the victory is due

// Looks at the scene's direct children only and answers the first of type T; a null scene, as
// between scenes, counts as not found.
template <typename T> T* childOf(Scene* scene)
{
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// A craft may fly without a secondary weapon or wingmen; a missing group counts as 0 attack.
int attackOf(const WeaponGroup* group) { return group ? group->getAttack() : 0; }

} // namespace

JsonObject resultJson(const BattleResult& r)
{
    JsonObject out;
    out.add("stage", r.plan.stage).add("mode", modeName(r.plan.mode));
    // A battle that did not start carries only stage, mode and error, since the other fields still
    // hold their defaults.
    if (!r.started()) return out.add("error", r.error);
    const CraftSheet& c = r.craft;
    out.add("craft", JsonObject()
                         .add("type", c.type)
                         .add("level", c.level)
                         .add("star", c.star)
                         .add("life", c.life)
                         .add("armour", c.armour)
                         .add("attack", c.attack)
                         .add("mainAttack", c.mainAttack)
                         .add("secondaryAttack", c.secondaryAttack)
                         .add("wingmenAttack", c.wingmenAttack));
    out.add("result", r.result).add("stars", r.stars).add("score", r.score).add("frames", r.frames);
    out.add("seconds", r.seconds()).add("lifeLeft", r.lifeLeft).add("armourLeft", r.armourLeft);
    const BattleTally& t = r.tally;
    out.add("hits", t.hits);
    auto kinds = [](const KindCounts& k) {
        return JsonObject().add("little", k.little).add("middle", k.middle).add("boss", k.boss);
    };
    out.add("spawned", kinds(t.spawned)).add("destroyed", kinds(t.destroyed));
    out.add("props", t.props).add("gems", t.gems).add("skills", t.skills);
    if (r.plan.mode != GAMETPYE_CG) out.add("waves", r.waves);
    // Only a victory is paid. The amounts stay 0 if the stage-clear screen did not come up within
    // run()'s waiting time.
    if (r.result == "victory") {
        const StageClearPay& p = r.paid;
        out.add("paid", JsonObject()
                            .add("coin", p.coin)
                            .add("exp", p.exp)
                            .add("extraCoin", p.extraCoin)
                            .add("extraExp", p.extraExp)
                            .add("extraStone", p.extraStone)
                            .add("extraMedal", p.extraMedal));
    }
    out.add("peaks", JsonObject()
                         .add("enemies", t.peakEnemies)
                         .add("enemyBullets", t.peakEnemyBullets)
                         .add("playerBullets", t.peakPlayerBullets)
                         .add("nodes", t.peakNodes));
    out.add("pilot", pilotName(r.plan.pilot)).add("now", r.plan.now);
    return out;
}

// Builds the pilot from the plan alone, so equal plans give equally seeded pilots. Invincible gets
// the plain automatic style here; run() is what protects the craft.
Autopilot makePilot(const BattlePlan& plan)
{
    if (plan.pilot == PilotKind::Idle) return Autopilot(Autopilot::Style::Idle, plan.now);
    if (plan.pilot != PilotKind::Human) return Autopilot(Autopilot::Style::Auto, plan.now);
    PilotSkill skill = plan.skill;
    // splitmix64 over the seed and the battle: nearby clocks and stages give unrelated draws.
    auto mix = [](std::uint64_t x) {
        x += 0x9e3779b97f4a7c15ULL;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    };
    // Each value is mixed in before the next joins, so seed and clock cannot simply cancel out.
    // The stage sits above the mode's low byte: stage 3 with mode 1 gives 3 * 256 + 1 = 769,
    // distinct from stage 1 with mode 3, which gives 259.
    skill.seed = mix(mix(mix(skill.seed) ^ static_cast<std::uint64_t>(plan.now)) ^
                     (static_cast<std::uint64_t>(plan.stage) << 8 | static_cast<std::uint64_t>(plan.mode)));
    return Autopilot(Autopilot::Style::Auto, plan.now, skill);
}

BattleRunner::BattleRunner()
{
    char pattern[] = "/tmp/battle-sim-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, hence the writable array. On failure it
    // answers null, _scratch stays empty and checkPlan() refuses every battle.
    if (const char* made = mkdtemp(pattern)) _scratch = made;
}

BattleRunner::~BattleRunner()
{
    if (_scratch.empty()) return;
    std::error_code ignored;
    // With an error code given, a folder that cannot be removed is reported there instead of
    // thrown out of the destructor.
    std::filesystem::remove_all(_scratch, ignored);
}

std::string BattleRunner::scratchSavePath() const { return _scratch + "/" + GameConfigData::kSaveFileName; }

bool BattleRunner::setProfile(const std::string& saveDocument)
{
    if (saveDocument.empty()) {
        _profile.clear();
        return true;
    }
    // The document is tried on a throwaway store first, so a refused one leaves both the shared
    // store and the previous profile as they were.
    GameConfigData probe;
    if (probe.loadSaveDocument(saveDocument.data(), saveDocument.size()) != GameConfigData::LoadResult::Loaded)
        return false;
    _profile = saveDocument;
    return true;
}

void BattleRunner::prepareDirector()
{
    Director* d = Director::getInstance();
    d->getView().setFrameSize({480.0f, 800.0f});
    d->getView().setDesignResolutionSize(480.0f, 800.0f, ResolutionPolicy::ShowAll);
    d->setAnimationInterval(1.0f / 60.0f);
}

// Judges only what the plan itself tells; -1 for fighter or star passes as "keep the profile's".
// Limits that depend on the profile, such as the level range of the chosen fighter, are checked in
// run() after applyPlan().
std::string BattleRunner::checkPlan(const BattlePlan& plan)
{
    if (plan.stage < 0 || plan.stage >= GameConfigData::kLevelCount)
        return "no stage " + std::to_string(plan.stage) + " (stages are 0-" +
               std::to_string(GameConfigData::kLevelCount - 1) + ")";
    if (plan.craft.fighter >= 0 && !isFighterType(plan.craft.fighter))
        return "no fighter type " + std::to_string(plan.craft.fighter);
    if (plan.craft.star > kFighterStarMax) return "no star grade " + std::to_string(plan.craft.star);
    if (_scratch.empty()) return "no scratch folder for the battle's saves";
    return "";
}

void BattleRunner::applyPlan(const BattlePlan& plan)
{
    // Each run starts from its profile alone: nothing of an earlier run in the same process stays,
    // not even what the save file does not carry.
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The reset must come before the load: it clears what an earlier run left and points saving at
    // the scratch folder, and the profile then goes on top.
    data->resetToNewProfile(scratchSavePath());
    if (!_profile.empty()) data->loadSaveDocument(_profile.data(), _profile.size());
    // The battle's tutorial waits for taps on its tips; a simulated battle is a practised one.
    if (data->getNewHandStep() < kTutorialDone) data->setNewHandStep(kTutorialDone);
    // Sound changes nothing in a battle, and a silent run records nothing.
    data->setMusicEnable(false);
    data->setEffectEnable(false);
    // The autopilot and the recorded replays steer by holding the craft.
    data->setControlScheme(ControlScheme::TouchCraft);

    const CraftProgress& c = plan.craft;
    if (c.fighter >= 0) {
        // A fighter below level 1 is not yet owned, so it is unlocked before it becomes the
        // current one. This comes before the plan's level is written, which therefore has the last
        // word.
        if (data->getFighter(c.fighter)->mCurLevel < 1) data->setFighterUnlock(c.fighter);
        data->setCurFighter(c.fighter);
    }
    FighterData* fighter = data->getCurFighter();
    if (c.level >= 0) fighter->mCurLevel = c.level;
    if (c.main >= 0) fighter->mCurEMain = c.main;
    if (c.secondary >= 0) fighter->mCurESec = c.secondary;
    if (c.wingmen >= 0) fighter->mCurEWM = c.wingmen;
    if (c.armour >= 0) fighter->mCurEBB = c.armour;
    // Grades only go up, one step at a time: from 2 to a planned 4 the loop runs for 2 and 3. A
    // profile already above the plan is left alone, and run() then refuses the battle.
    if (c.star >= 0)
        for (int grade = data->getFighterStar(); grade < c.star; ++grade) data->setFighterStarUp();
}

BattleResult BattleRunner::run(const BattlePlan& plan, BattleInputSource* input, BattleObserver::EventSink events)
{
    BattleResult result;
    result.plan = plan;
    result.error = checkPlan(plan);
    if (!result.error.empty()) return result;
    applyPlan(plan);
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    if (plan.craft.star >= 0 && data->getFighterStar() != plan.craft.star) {
        result.error = "the profile's star grade " + std::to_string(data->getFighterStar()) + " is above " +
                       std::to_string(plan.craft.star);
        return result;
    }
    const FighterData* record = data->getCurFighter();
    // Checked on the current fighter's record, so it covers a level from the profile as well as
    // one from the plan.
    if (record->mCurLevel < 1 || record->mCurLevel > Fighter_LEVEL_MAX[record->type]) {
        result.error = "fighter " + std::to_string(record->type) + " has no level " + std::to_string(record->mCurLevel) +
                       " (1-" + std::to_string(Fighter_LEVEL_MAX[record->type]) + ")";
        return result;
    }

    Director* director = Director::getInstance();
    // The reset has to precede the set-up below, because it would also undo the simulation-only
    // switch.
    director->reset();
    prepareDirector();
    director->setSimulationOnly(true);   // nothing of a run is drawn (reset() turns it off again)
    // The clock is fixed before the scene is built, so that whatever reads it during construction
    // sees the plan's time, not the real one.
    WallClock::setFixed(plan.now);
    setsrand();
    ParticleSystemQuad::restartSeeds(); // the hit bursts' sparks live as long as in any other run

    Autopilot pilot = makePilot(plan);
    // A caller's source takes precedence over the plan's pilot; the pilot lives in this frame, so
    // the reference holds for the whole run.
    BattleInputSource& source = input ? *input : pilot;

    // What the loading scene would have loaded before the battle.
    loadBattlePictures(plan);
    Scene* scene = createBattleScene(plan);
    NewGame* battle = scene ? dynamic_cast<NewGame*>(scene->getChildByTag(NewGame::kTag)) : nullptr;
    if (battle) director->runWithScene(scene);
    Fighter* fighter = battle ? battle->getFighter() : nullptr;
    EnemyFactory* waves = battle ? battle->getEnemyFactory() : nullptr;
    if (!battle || !fighter || !fighter->getBullet()) result.error = "the battle or its craft could not be built";
    else if (fighter->getHouQuBox().size.width <= 0) result.error = "the craft's layout has no pick-up box (missing asset?)";
    else if (!waves || !waves->getLevelData()) result.error = "no record for stage " + std::to_string(plan.stage);
    // Nothing has been stepped yet, but the scene may be running and the clock is fixed; both are
    // undone before the error goes back.
    if (!result.error.empty()) {
        director->reset();
        WallClock::release();
        return result;
    }

    // Taken before the first step, so it shows the craft as assembled. The values follow the field
    // order of CraftSheet and must be changed together with it.
    result.craft = {fighter->getType(), fighter->getLevel(), fighter->getStar(), fighter->getMaxLife(),
                    fighter->getMaxArmour(), fighter->getAttack(), attackOf(fighter->getBullet()),
                    attackOf(fighter->getSecondary()), attackOf(fighter->getWingMan())};
    if (plan.pilot == PilotKind::Invincible) fighter->setInvincibilityTime(kNeverHitSeconds);

    BattleObserver observer;
    observer.setSink(std::move(events));
    observer.start(battle);
    // These references keep battle and craft alive if the running scene changes, as life, armour
    // and score are read after the loop.
    RefPtr<NewGame> held(battle);
    RefPtr<Fighter> heldFighter(fighter);

    // Minutes to frames at 60 a second: 15 minutes give 15 * 60 * 60 = 54,000.
    const long maxFrames = static_cast<long>(plan.maxMinutes * 60.0 * 60.0);
    long frame = 0;
    BattleView view;
    WavesSeen seen;
    bool viewIsCurrent = false;   // read after the last step, for the observer, and nothing changed since
    // The order matters: the source decides from the state before the step, and its clock and
    // touches must be in place when the step runs. A view already read for the observer is used
    // once and then marked stale.
    auto stepOnce = [&] {
        if (!viewIsCurrent) lookAtBattle(director->getRunningScene(), view);
        viewIsCurrent = false;
        const FrameInput in = source.nextFrame(frame, view);
        WallClock::setFixed(in.clockSeconds, in.clockMicroseconds);
        for (const TouchInput& touch : in.touches) director->handleTouchInDesign(touch.phase, touch.id, touch.point);
        director->mainLoopStep();
    };
    for (; frame < maxFrames && !observer.isVictory() && !observer.isDefeat(); ++frame) {
        stepOnce();
        // One reading serves both the observer now and the input source in the next step, which
        // saves a second walk over the scene.
        lookAtBattle(director->getRunningScene(), view, &seen);
        viewIsCurrent = true;
        observer.afterStep(frame, director->getRunningScene(), &seen);
    }

    result.tally = observer.getTally();
    // The hit that ends a battle may take life below zero; the result reports 0 then.
    result.lifeLeft = std::max(0, heldFighter->getLife());
    result.armourLeft = std::max(0, heldFighter->getArmour());
    result.waves = waves->getWaveNumber();
    if (observer.isVictory()) {
        result.result = "victory";
        // Frames count from 0, so an end at frame 599 means 600 frames, or 10 seconds.
        result.frames = observer.getEndFrame() + 1;
        result.stars = observer.getStars();
        result.score = held->getVictoryScore();
        // On to the stage-clear screen, which pays the stage.
        for (int i = 0; i < kResultScreenFrames && !childOf<CGCGLayer>(director->getRunningScene()); ++i, ++frame)
            stepOnce();
        // Read from the screen while it is still in the running scene; the order must match
        // StageClearPay's fields.
        if (CGCGLayer* clear = childOf<CGCGLayer>(director->getRunningScene()))
            result.paid = {clear->getCoin(), clear->getEXP(), clear->getExtraCoin(), clear->getExtraEXP(),
                           clear->getExtraStone(), clear->getExtraMedal()};
    } else {
        result.result = observer.isDefeat() ? "defeat" : "timeout";
        // A timeout has no end frame and reports the full limit instead.
        result.frames = observer.isDefeat() ? observer.getEndFrame() + 1 : maxFrames;
        result.score = heldFighter->getScore();
        // A defeat is also played on, until either of its two follow-up screens shows or the wait
        // runs out. A timeout stops at once.
        if (observer.isDefeat())
            for (int i = 0; i < kResultScreenFrames && !childOf<CGSBLayer>(director->getRunningScene()) &&
                            !childOf<GameAwardShow>(director->getRunningScene());
                 ++i, ++frame)
                stepOnce();
    }

    // The observer and the local references let go first, so that the reset and the draining of
    // the pool can free the battle's objects before the next run starts.
    observer.release();
    heldFighter = nullptr;
    held = nullptr;
    director->reset();
    AutoreleasePool::current().drain();
    WallClock::release();
    return result;
}
