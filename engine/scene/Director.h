#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class ActionManager;
class ApplicationHooks;
class Renderer;
class Scene;
class Scheduler;

// Runs the game: the running scene, the frame step, the view, and the engine's scheduler,
// action manager and touch dispatcher. One per process (getInstance()). The order of a frame
// step is in docs/frame-loop.md.
class Director : private SceneGraphOrder {
public:
    static constexpr float kDefaultInterval = 1.0f / 60.0f;
    // Most fixed steps advanceRealTime() runs for one call; older time is dropped.
    static constexpr int kMaxCatchUpSteps = 5;

    static Director* getInstance();

    // --- scenes ---------------------------------------------------------------------------
    // The first scene enters at once. Called while a scene runs, it acts as replaceScene.
    void runWithScene(Scene* scene);
    // Applied at the next frame boundary (after the timers of the current or next step): the
    // old scene's onExit runs before the new scene's onEnter. The last request of a step wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    Scene* getPendingScene() const { return _pendingScene.get(); }

    // --- the frame step -------------------------------------------------------------------
    // One fixed step of exactly the frame interval. Does nothing while the animation is
    // stopped or after end(). Answers whether a step ran.
    bool mainLoopStep();
    // For real-time drivers: adds elapsed wall time and runs the steps that are due (at most
    // kMaxCatchUpSteps). Answers the number of steps run.
    int advanceRealTime(double seconds);
    float getAnimationInterval() const { return _interval; }
    // The time one step advances the game: the frame interval.
    float getDeltaTime() const { return _interval; }
    void setAnimationInterval(float seconds);
    // Frames that fit in `seconds`: truncate(seconds / interval), in single precision.
    int framesForDuration(float seconds) const;
    std::uint64_t getTotalFrames() const { return _totalFrames; }

    void stopAnimation() { _animating = false; }
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // Leaves the running scene and stops the loop for good; the driver exits when it sees it.
    void end();
    bool isEnded() const { return _ended; }

    // Runs `task` on the main thread at the start of the next frame step (before actions).
    // Callable from any thread; tasks run in the order they were posted.
    void runOnMainThread(std::function<void()> task);

    // --- drawing --------------------------------------------------------------------------
    // Drawing happens only while a renderer is attached (not owned).
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    // Draws the running scene into `renderer` now (screenshots, tools).
    void drawScene(Renderer& renderer);

    // --- a run nobody watches ---------------------------------------------------------------
    // For tools that only simulate (the battle simulator): no frame of the run is ever drawn and
    // the files it writes are scratch, so work done only for the picture or against a power cut is
    // skipped. Particle systems keep their particles' number and lifetimes (and so when they end),
    // but not where the particles are, their colours, sizes or turns; layout timelines leave their
    // opacity and colour tracks; files are still written whole
    // (FileUtils::writeFileAtomically) but not flushed to disk. Off by default and after reset(); a
    // run that may draw later must leave it off.
    void setSimulationOnly(bool on);
    bool isSimulationOnly() const { return _simulationOnly; }

    // --- view -----------------------------------------------------------------------------
    View& getView() { return _view; }
    const View& getView() const { return _view; }
    // The design size (480 × 800 by default).
    Size getWinSize() const { return _view.getDesignResolutionSize(); }
    const Size& getVisibleSize() const { return _view.getVisibleSize(); }
    const Vec2& getVisibleOrigin() const { return _view.getVisibleOrigin(); }

    // --- input ----------------------------------------------------------------------------
    // Touches from the platform in window points (see View); they are mapped to design points.
    void handleTouch(TouchPhase phase, int id, const Vec2& windowPoint);
    // Touches already in design points (tests, tools).
    void handleTouchInDesign(TouchPhase phase, int id, const Vec2& designPoint);

    // --- platform hooks -------------------------------------------------------------------
    // The driver calls these; they forward to the installed hooks (not owned). Going to the
    // background also cancels the touches in progress.
    void setApplicationHooks(ApplicationHooks* hooks) { _hooks = hooks; }
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    Scheduler& getScheduler() { return *_scheduler; }
    ActionManager& getActionManager() { return *_actionManager; }
    EventDispatcher& getEventDispatcher() { return *_eventDispatcher; }

    // Back to the state of a fresh start (no scene, no timers, actions, listeners or tasks,
    // default view and interval, loop running). For tests and tools.
    void reset();

private:
    Director();
    ~Director() override;
    void applyPendingScene();
    void runMainThreadTasks();
    void leaveScene(RefPtr<Scene>& scene);
    void refreshOrder() override;
    bool rankOf(const Ref* node, std::int64_t& rank) const override;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    View _view;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _pendingScene;
    Renderer* _renderer = nullptr;
    ApplicationHooks* _hooks = nullptr;
    float _interval = kDefaultInterval;
    double _realTimeBacklog = 0.0;
    std::uint64_t _totalFrames = 0;
    bool _animating = true;
    bool _ended = false;
    bool _inStep = false;
    bool _simulationOnly = false;

    std::mutex _tasksMutex;
    std::vector<std::function<void()>> _tasks;
    std::vector<std::function<void()>> _runningTasks;

    // Draw ranks from the last refreshOrder(), per node.
    std::vector<std::pair<const Ref*, std::int64_t>> _ranks;
};

} // namespace engine
