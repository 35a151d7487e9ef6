/*
 * Builds a battle and drives it from tasks queued on the director, one at the start of each step,
 * so that a live battle can be recorded to a file or a recorded one played back and compared. A
 * shared base counts the frames, watches for the end and the result screen, and calls frameInput()
 * once a frame and done() once at the close. The recorder's listener gathers touches between steps
 * and its frameInput() packs them with the clock and state hash; the player's frameInput() sends
 * the stored touches to the director instead. A single global owns the battle being followed until
 * finishWindowReplay() lets it go.
 */
#include "game/sim/ReplayWindow.h"

#include "game/support/Random.h"
#include "game/battle/BattleScene.h"
#include "game/battle/CGCGLayer.h"
#include "game/battle/CGSBLayer.h"
#include "game/battle/GameAwardShow.h"
#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/data/GameConfigData.h"
#include "game/sim/BattleNames.h"
#include "game/sim/BattleObserver.h"
#include "game/sim/BattleView.h"
#include "game/sim/Replay.h"

#include "engine/core/Clock.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>

using namespace engine;

namespace {

constexpr int kResultScreenFrames = 60 * 6;   // as the runner waits for the result screen
constexpr int kFirstListener = INT_MIN + 1;   // before every other touch listener

// Looks at the scene's direct children only, so a layer nested deeper is not found. No scene
// counts as not shown.
template <typename T> bool shows(Scene* scene)
{
    if (!scene) return false;
    for (Node* child : scene->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

// The cast comes before the multiplication so the product is 64 bits wide: 2 s and 5 µs give
// 2000005.
long long microsOf(const TimeOfDay& t) { return static_cast<long long>(t.seconds) * 1000000LL + t.microseconds; }

// The battle followed from step to step, as the runner follows it: its end by the observer, then
// the frames up to its result screen.
class WindowBattle {
public:
    virtual ~WindowBattle() = default;

    // The queued task holds a bare pointer to this object, so the object must stay alive while a
    // step is still queued. Moving the unique_ptr that owns it is fine, since the object itself
    // does not move.
    void begin(NewGame* battle, const BattlePlan& plan)
    {
        _battle = battle;
        _fighter = battle->getFighter();
        _plan = plan;
        _observer.start(battle);
        Director::getInstance()->runOnMainThread([this] { atStepStart(); });
    }

    // Once, at the end of the battle or of the program.
    bool finish()
    {
        // Later calls only repeat the first answer, so a battle that closed itself at its result
        // screen is not written or compared again when the program ends.
        if (_finished) return _ok;
        _finished = true;
        if (_result.empty()) {   // left before its end: a timeout there
            _result = "timeout";
            _endFrame = _frame;
            _score = _fighter ? _fighter->getScore() : 0;
        }
        // The result, end frame and score are settled by now, because done() reads them. The
        // battle and fighter are let go only after it.
        _observer.release();
        _ok = done();
        _battle = nullptr;
        _fighter = nullptr;
        return _ok;
    }

protected:
    // One frame's input, asked at the start of its step.
    virtual void frameInput(long frame) = 0;
    // Called once, from finish(), to write or compare the outcome; its answer becomes that of
    // finish().
    virtual bool done() = 0;

    BattlePlan _plan;
    std::string _result;
    long _endFrame = 0;
    int _score = 0;
    long _frame = 0;   // frames asked so far
    bool _finished = false;

private:
    // What the last step did is judged first, so a battle that ends on its last allowed frame
    // counts as a victory or defeat and not as a timeout. After that come the result screen or the
    // time limit, and last the next frame's input. The paths that call finish() return without
    // queueing another step, which is what stops the chain.
    void atStepStart()
    {
        if (_finished) return;
        Scene* scene = Director::getInstance()->getRunningScene();
        // Before frame 0 no step has run, so there is nothing to observe yet.
        if (_frame > 0 && _result.empty()) {
            _observer.afterStep(_frame - 1, scene);
            if (_observer.isVictory() || _observer.isDefeat()) {
                _result = _observer.isVictory() ? "victory" : "defeat";
                // Stored as a count of frames, like the _frame a timeout stores: an observed end
                // frame of 99 becomes 100.
                _endFrame = _observer.getEndFrame() + 1;
                _score = _observer.isVictory() ? _battle->getVictoryScore() : _fighter->getScore();
                _endedAt = _frame;
            }
        }
        if (!_result.empty()) {
            const bool screen = _result == "victory" ? shows<CGCGLayer>(scene)
                                                     : shows<CGSBLayer>(scene) || shows<GameAwardShow>(scene);
            // Input goes on being asked while the result screen is awaited. An end noticed at
            // frame 1000 is closed at frame 1360 at the latest, even if no such screen appears.
            if (screen || _frame - _endedAt >= kResultScreenFrames) {
                finish();
                return;
            }
        } else if (_frame >= static_cast<long>(_plan.maxMinutes * 60.0 * 60.0)) {
            finish();
            return;
        }
        // The old value is passed on and _frame is already one higher while the step runs, so
        // touches arriving during or after it are noted for the next frame.
        frameInput(_frame++);
        Director::getInstance()->runOnMainThread([this] { atStepStart(); });
    }

    // Held by reference count so the score can still be read if the battle has left the scene.
    RefPtr<NewGame> _battle;
    RefPtr<Fighter> _fighter;
    BattleObserver _observer;
    long _endedAt = 0;
    bool _ok = false;
};

// Notes the player's touches (seen first, passed on untouched), the clock and the state.
class WindowRecorder : public WindowBattle {
public:
    WindowRecorder(Replay replay, std::string path) : _replay(std::move(replay)), _path(std::move(path)) {}

    // The callbacks hold a bare pointer to this recorder, so done() has to remove the listener
    // before the recorder goes away.
    void listen()
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            note(TouchPhase::Began, touch);
            return true;   // to hear the touch's moves; not swallowed, so everyone else hears it too
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) { note(TouchPhase::Moved, touch); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { note(TouchPhase::Ended, touch); };
        listener->onTouchCancelled = [this](Touch* touch, Event*) { note(TouchPhase::Cancelled, touch); };
        Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, kFirstListener);
        _listener = listener;
    }

private:
    // The state as the frame's input is asked for is the state before its first touch lands.
    void note(TouchPhase phase, Touch* touch)
    {
        if (_finished) return;
        if (!_stateTaken) takeState(_frame);   // the frame whose input this touch becomes
        _touches.push_back({phase, touch->getId(), touch->getLocation()});
    }
    // Hashes only on frames 0, 600, 1200 and so on. On other frames _checkpointHash keeps an old
    // value, which frameInput() does not read because it makes the same test.
    void takeState(long frame)
    {
        _watch.follow(Director::getInstance()->getRunningScene());
        if (frame % Replay::kCheckpointFrames == 0) _checkpointHash = _watch.state();
        _stateTaken = true;
    }

    void frameInput(long frame) override
    {
        if (!_stateTaken) takeState(frame);
        _stateTaken = false;
        // The step runs under the real clock, fixed for its length so every read in it agrees.
        WallClock::release();
        // The clock has to be released before this read, or it would answer the time fixed for the
        // previous step.
        const TimeOfDay real = WallClock::now();
        WallClock::setFixed(real.seconds, real.microseconds);
        FrameInput regular;
        clockForFrame(_replay.plan.now, frame, regular);
        // How far the real clock is from the frame's regular one. Real 100 s 20000 µs against
        // regular 100 s 16667 µs gives 3333; if the next frame gives 3333 too, no clock change is
        // stored for it.
        const long long offset = microsOf(real) - microsOf({regular.clockSeconds, regular.clockMicroseconds});
        ReplayFrame f;
        f.frame = frame;
        f.touches = std::move(_touches);
        // A moved-from vector has no promised content, so it is emptied explicitly before the next
        // frame's touches are added.
        _touches.clear();
        if (offset != _offset) {
            f.clockChanged = true;
            f.clockOffset = _offset = offset;
        }
        if (frame % Replay::kCheckpointFrames == 0) {
            f.checked = true;
            f.stateHash = _checkpointHash;
        }
        if (!f.touches.empty() || f.clockChanged || f.checked) _replay.frames.push_back(std::move(f));
    }

    // For a timeout the time limit is set half a frame past the count, so rounding cannot lose a
    // frame: 100 frames store 100.5 / 3600 minutes, which atStepStart() multiplies by 3600 and
    // cuts to 100. Playback then stops before asking for frame 100, just as the recording did.
    bool done() override
    {
        if (_listener) Director::getInstance()->getEventDispatcher().removeEventListener(_listener.get());
        _listener = nullptr;
        WallClock::release();
        _replay.result = _result;
        _replay.endFrame = _endFrame;
        _replay.score = _score;
        _replay.framesAsked = _frame;
        _replay.endHash = _watch.state();
        // A battle cut short replays as a timeout at the same frame.
        if (_result == "timeout") _replay.plan.maxMinutes = (static_cast<double>(_frame) + 0.5) / 3600.0;
        std::ofstream out(_path, std::ios::binary);
        out << writeReplay(_replay);
        // A stream that failed stays failed, so this one test covers opening, writing and
        // flushing.
        if (!out.flush()) {
            std::fprintf(stderr, "nebula-guard: cannot write the replay %s\n", _path.c_str());
            return false;
        }
        std::fprintf(stderr, "nebula-guard: recorded %s (%s at frame %ld, score %d) into %s\n", modeName(_replay.plan.mode),
                     _result.c_str(), _endFrame, _score, _path.c_str());
        return true;
    }

    Replay _replay;
    std::string _path;
    RefPtr<EventListenerTouchOneByOne> _listener;
    std::vector<TouchInput> _touches;
    // Set by the first touch since the last step, or by frameInput() when none came, and cleared
    // there so the next frame takes its own state.
    bool _stateTaken = false;
    long long _offset = 0;
    BattleStateWatch _watch;
    std::uint64_t _checkpointHash = 0;   // the state before the first touch of a checkpoint frame
};

// Answers each frame from the file; the player's own touches are held back.
class WindowPlayer : public WindowBattle {
public:
    explicit WindowPlayer(Replay replay) : _replay(std::move(replay)), _player(_replay) {}

    void holdBackThePlayer()
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event* event) {
            // Replayed touches pass through this same listener; declining them lets them reach the
            // battle.
            if (_injecting) return false;
            event->stopPropagation();   // a real finger: nobody else hears it
            return true;
        };
        Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, kFirstListener);
        _listener = listener;
    }

    std::unique_ptr<BattleRunner> runner;   // holds the folder the battle saves into

private:
    void frameInput(long frame) override
    {
        Director* director = Director::getInstance();
        const FrameInput in = _player.nextFrame(frame, BattleView());
        // Set before the touches are sent, so that their handlers already read the recorded time.
        WallClock::setFixed(in.clockSeconds, in.clockMicroseconds);
        _injecting = true;
        for (const TouchInput& touch : in.touches) director->handleTouchInDesign(touch.phase, touch.id, touch.point);
        _injecting = false;
    }

    bool done() override
    {
        if (_listener) Director::getInstance()->getEventDispatcher().removeEventListener(_listener.get());
        _listener = nullptr;
        WallClock::release();
        // Only the fields compare() needs from outside are filled in; the frames asked and the
        // state hashes are kept by _player itself.
        BattleResult played;
        played.result = _result;
        played.frames = _endFrame;
        played.score = _score;
        const std::string difference = _player.compare(played);
        if (!difference.empty()) {
            std::fprintf(stderr, "nebula-guard: the replay does not play back the same: %s\n", difference.c_str());
            return false;
        }
        std::fprintf(stderr, "nebula-guard: the replay played back the same (%s at frame %ld, score %d)\n",
                     _result.c_str(), _endFrame, _score);
        return true;
    }

    // Must be declared before _player, which keeps a reference to it and is built from it.
    Replay _replay;
    ReplayPlayer _player;
    RefPtr<EventListenerTouchOneByOne> _listener;
    bool _injecting = false;
};

// Set only once a battle has been built and begun; null before that and after
// finishWindowReplay().
std::unique_ptr<WindowBattle> g_battle;

NewGame* battleOf(Scene* scene)
{
    // The tag alone is not enough: a child of another type gives null, as does a missing scene.
    return scene ? dynamic_cast<NewGame*>(scene->getChildByTag(NewGame::kTag)) : nullptr;
}

// The clock at a whole second and the random numbers seeded from it, as the runner starts a battle.
Scene* buildBattle(const BattlePlan& plan)
{
    // Must come before setsrand(), whose seed depends on the clock. The clock stays fixed
    // afterwards, so a caller that gives up on the battle has to release it.
    WallClock::setFixed(plan.now);
    setsrand();
    return createBattleScene(plan);
}

} // namespace

Scene* startWindowRecording(const BattlePlan& given, const std::string& path, std::string& error)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    if (data->getNewHandStep() < 2) {
        error = "the battle tutorial is not done yet: replays are of practised battles (play the first battle first)";
        return nullptr;
    }
    // Opening the file creates or empties it at once, so a path that cannot be written is refused
    // before the battle is played, not after.
    if (!std::ofstream(path, std::ios::binary)) {
        error = "cannot write the replay " + path;
        return nullptr;
    }
    Replay replay;
    replay.plan = given;
    // The fraction of a second is dropped; this value both seeds the battle and is the base of
    // each frame's regular clock.
    replay.plan.now = WallClock::now().seconds;
    replay.plan.maxMinutes = 24 * 60;   // a day: a battle left before its end is cut there
    replay.plan.pilot = PilotKind::Auto;   // the craft can be hit
    data->setCurLevel(replay.plan.stage);
    if (given.craft.fighter >= 0) data->setCurFighter(given.craft.fighter);
    replay.plan.craft = CraftProgress();
    replay.plan.craft.fighter = data->getCurFighter()->type;
    // Taken after the stage and fighter are chosen, so it includes them, and before the battle is
    // built, so it is the store the battle starts from.
    replay.profile = data->buildSaveDocument();
    Scene* scene = buildBattle(replay.plan);
    NewGame* battle = battleOf(scene);
    if (!battle || !battle->getFighter()) {
        WallClock::release();
        error = "the battle could not be built";
        return nullptr;
    }
    // Copied because `replay` is moved into the recorder on the next line, while begin() still
    // needs the plan.
    const BattlePlan plan = replay.plan;
    auto recorder = std::make_unique<WindowRecorder>(std::move(replay), path);
    recorder->listen();
    recorder->begin(battle, plan);
    g_battle = std::move(recorder);
    return scene;
}

Scene* startWindowReplay(const std::string& path, std::string& error)
{
    Replay replay;
    if (!readReplayFile(path, replay, error)) return nullptr;
    auto runner = std::make_unique<BattleRunner>();
    if (!runner->setProfile(replay.profile)) {
        error = path + ": the replay's profile is not a save document";
        return nullptr;
    }
    error = runner->checkPlan(replay.plan);
    if (!error.empty()) return nullptr;
    // The profile and plan must be in place before buildBattle(), which builds from the data they
    // set up.
    runner->applyPlan(replay.plan);
    Scene* scene = buildBattle(replay.plan);
    NewGame* battle = battleOf(scene);
    if (!battle || !battle->getFighter()) {
        WallClock::release();
        error = "the battle could not be built";
        return nullptr;
    }
    // Recordings made in the window carry the Auto pilot and skip this; it serves replay files
    // whose plan names the invincible one.
    if (replay.plan.pilot == PilotKind::Invincible) battle->getFighter()->setInvincibilityTime(1.0e7f);
    const BattlePlan plan = replay.plan;
    auto player = std::make_unique<WindowPlayer>(std::move(replay));
    player->runner = std::move(runner);
    player->holdBackThePlayer();
    player->begin(battle, plan);
    g_battle = std::move(player);
    return scene;
}

bool finishWindowReplay()
{
    // With no battle followed there is nothing that could have failed, so the answer is true.
    if (!g_battle) return true;
    const bool ok = g_battle->finish();
    g_battle.reset();
    return ok;
}
