/*
 * Drives the game in fixed steps. Each step runs posted tasks, actions and timers, then switches
 * scenes, draws and drains the autorelease pool. Scene requests wait in `_pendingScene` until the
 * timers are done, so a callback can ask for a new scene without its own being torn down under it.
 * Other threads reach the loop through runOnMainThread, whose queue has its own mutex; the rest of
 * the state has no lock. For touches, refreshOrder records the draw order that rankOf then looks
 * up.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

#include <algorithm>

namespace engine {

Director* Director::getInstance()
{
    // Never destroyed: nodes may outlive main() in static holders, and they reach the
    // scheduler through the Director.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>())
{
    _eventDispatcher->setSceneGraphOrder(this);
    // Work other threads finish (decoded textures) comes back at the start of a step.
    MainThread::setPoster([this](MainThread::Task task) { runOnMainThread(std::move(task)); });
}

Director::~Director() = default;

// --- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (_runningScene) {
        NG_LOG_WARN("Director: a scene is already running; replacing it instead");
        replaceScene(scene);
        return;
    }
    // Set before onEnter, so code there already sees this scene as the running one, and a
    // replaceScene call from it is kept for a later step instead of nesting.
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    _pendingScene = scene;
}

void Director::leaveScene(RefPtr<Scene>& scene)
{
    if (!scene) return;
    // The local reference keeps the scene alive until cleanup has returned, whatever the callbacks
    // let go of.
    RefPtr<Scene> leaving = std::move(scene);
    leaving->onExitTransitionDidStart();
    leaving->onExit();
    leaving->cleanup();
}

void Director::applyPendingScene()
{
    if (!_pendingScene) return;
    // The request is taken out before any callback runs, so a replaceScene made in the new scene's
    // onEnter is a fresh request and waits for the next step.
    RefPtr<Scene> next = std::move(_pendingScene);
    // Asking for the scene already running changes nothing: it neither exits nor enters again.
    if (next == _runningScene.get()) return;
    leaveScene(_runningScene);
    _runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// --- the frame step -------------------------------------------------------------------------

void Director::setAnimationInterval(float seconds)
{
    // Zero and negative values are ignored: framesForDuration divides by the interval, and
    // advanceRealTime needs it positive to use up its backlog.
    if (seconds > 0.0f) _interval = seconds;
}

int Director::framesForDuration(float seconds) const
{
    // At the default interval 0.04 seconds is about 2.4 frames and gives 2.
    float frames = seconds / _interval;
    return static_cast<int>(frames);
}

void Director::startAnimation()
{
    if (_ended) return;
    _animating = true;
    // Time spent stopped is not caught up.
    _realTimeBacklog = 0.0;
}

void Director::runOnMainThread(std::function<void()> task)
{
    // An empty function is refused here, since calling it in the step would throw.
    if (!task) return;
    std::lock_guard<std::mutex> lock(_tasksMutex);
    _tasks.push_back(std::move(task));
}

void Director::runMainThreadTasks()
{
    {
        std::lock_guard<std::mutex> lock(_tasksMutex);
        if (_tasks.empty()) return;
        // The swap keeps the lock short: tasks run without it, so they can post more tasks without
        // a deadlock and other threads need not wait for them.
        _runningTasks.swap(_tasks);
    }
    // Tasks posted by these tasks wait for the next step.
    for (auto& task : _runningTasks)
        task();
    _runningTasks.clear();
}

bool Director::mainLoopStep()
{
    // `_inStep` turns away a nested call from a task, action or timer, which would otherwise step
    // the game inside a step.
    if (!_animating || _ended || _inStep) return false;
    _inStep = true;
    _scheduler->beginStep();
    _actionManager->beginStep();

    runMainThreadTasks();
    // Actions go before timers, so timer callbacks see the values the actions have set for this
    // step.
    _actionManager->update(_interval);
    _scheduler->update(_interval); // per-frame updates, then timers
    // Comes before drawing, so a scene requested in this step is on screen in the same frame.
    applyPendingScene();
    if (_renderer && _runningScene) drawScene(*_renderer);
    AutoreleasePool::current().drain();
    ++_totalFrames;

    _inStep = false;
    return true;
}

int Director::advanceRealTime(double seconds)
{
    if (!_animating || _ended) return 0;
    if (seconds > 0.0) _realTimeBacklog += seconds;
    int steps = 0;
    // Time short of a step is kept for the next call. At the default interval 0.04 seconds runs 2
    // steps and keeps about 0.007; 0.2 seconds runs 5, and the seven or so intervals left are
    // dropped below.
    while (_realTimeBacklog >= _interval && steps < kMaxCatchUpSteps) {
        _realTimeBacklog -= _interval;
        // A step can refuse to run because the one before it called end() or stopAnimation().
        if (!mainLoopStep()) break;
        ++steps;
    }
    // A long stall (debugger, slow disk) is dropped rather than replayed in fast motion.
    if (_realTimeBacklog >= _interval) _realTimeBacklog = 0.0;
    return steps;
}

void Director::end()
{
    if (_ended) return;
    // Dropped first, so that a scene still waiting never enters. Only reset() makes the loop
    // usable again after this.
    _pendingScene = nullptr;
    leaveScene(_runningScene);
    _ended = true;
    AutoreleasePool::current().drain();
}

void Director::drawScene(Renderer& renderer)
{
    if (_runningScene) _runningScene->visit(renderer, AffineTransform::identity());
}

void Director::setSimulationOnly(bool on)
{
    _simulationOnly = on;
    // The flag in FileUtils is shared by the whole process, so this changes every later
    // writeFileAtomically, not only the Director's own work.
    FileUtils::setSyncedWrites(!on);
}

// --- input ----------------------------------------------------------------------------------

void Director::handleTouch(TouchPhase phase, int id, const Vec2& windowPoint)
{
    handleTouchInDesign(phase, id, _view.convertWindowToDesign(windowPoint));
}

void Director::handleTouchInDesign(TouchPhase phase, int id, const Vec2& designPoint)
{
    if (_ended) return;
    _eventDispatcher->dispatchTouch(phase, id, designPoint);
}

// Must run before rankOf is asked, and again after nodes are added, removed, shown or reordered,
// because the ranks are a snapshot.
void Director::refreshOrder()
{
    _ranks.clear();
    if (!_runningScene) return;
    std::int64_t next = 0;
    // The order nodes are drawn in, so the topmost node on screen is asked first. Only shown
    // nodes get a rank: a hidden subtree takes no touches.
    std::function<void(Node&)> walk = [&](Node& node) {
        if (!node.isVisible()) return;
        // inDrawOrder calls back for the children and for the node itself, so the node gets its
        // number at its own place among them; a higher rank is drawn later, on top.
        node.inDrawOrder([&](Node& child) { walk(child); }, [&] { _ranks.emplace_back(&node, next++); });
    };
    walk(*_runningScene);
    // Sorted by node address, not by rank, so that rankOf can use a binary search.
    std::sort(_ranks.begin(), _ranks.end());
}

bool Director::rankOf(const Ref* ref, std::int64_t& rank) const
{
    // Listeners can be bound to any Ref; only nodes on stage take touches.
    const Node* node = dynamic_cast<const Node*>(ref);
    if (!node || !node->isRunning() || node->isPaused()) return false;
    // Visibility is checked live up through the parents, as a node may have been hidden since the
    // ranks were taken.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // Paired with the lowest possible rank, the key sorts before any entry of this node, so the
    // search lands on that entry if there is one. A node without one, such as one added since,
    // still answers true but with rank -1, below every drawn node.
    auto it = std::lower_bound(_ranks.begin(), _ranks.end(), std::make_pair(ref, std::int64_t{INT64_MIN}));
    rank = it != _ranks.end() && it->first == ref ? it->second : -1;
    return true;
}

// --- platform hooks -------------------------------------------------------------------------

bool Director::applicationDidFinishLaunching()
{
    if (!_hooks) {
        NG_LOG_WARN("Director: no application hooks installed");
        return false;
    }
    return _hooks->applicationDidFinishLaunching();
}

void Director::applicationDidEnterBackground()
{
    // Done before the hook and even without one, so no touch stays in progress while the
    // application is away.
    _eventDispatcher->cancelAllTouches();
    if (_hooks) _hooks->applicationDidEnterBackground();
}

void Director::applicationWillEnterForeground()
{
    if (_hooks) _hooks->applicationWillEnterForeground();
}

void Director::reset()
{
    _pendingScene = nullptr;
    // The scene leaves before the timers, actions and listeners are cleared, so whatever its exit
    // callbacks add is removed as well.
    leaveScene(_runningScene);
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    {
        std::lock_guard<std::mutex> lock(_tasksMutex);
        _tasks.clear();
    }
    _view = View();
    _interval = kDefaultInterval;
    _realTimeBacklog = 0.0;
    _totalFrames = 0;
    _animating = true;
    _ended = false;
    // Goes through the setter so that flushing to disk is turned on again too.
    setSimulationOnly(false);
    _renderer = nullptr;
    _hooks = nullptr;
    _ranks.clear();
    AutoreleasePool::current().drain();
}

} // namespace engine
