#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/ControllerEvent.h"
#include "engine/input/KeyEvent.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Director;
class Node;
class RecordingAudioBackend;
class Scene;

struct LogLine {
    LogLevel level;
    std::string message;
};

// Starts the engine without a window: design and frame size 480 × 800 (show-all), the 1/60 s
// interval, a clean Director, and a log capture. The destructor leaves the scene, clears every
// timer, action and listener, empties the layout, font, particle, sprite-frame and texture
// caches, puts the asset search paths and the music and effect volumes back as they were at the
// start, forgets which missing sounds were warned about, drains the pool, and restores the log
// sink and the system clock, so tests do not leak into each other. One at a time.
class HeadlessEngine {
public:
    HeadlessEngine();
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    Director& director();
    // Runs `scene` as the first scene, or replaces the running one at once (the replacement
    // is applied by one step).
    void runScene(Scene* scene);
    Scene* runningScene() const;

    // Runs `frames` fixed steps.
    void step(int frames = 1);
    // Steps until `condition` holds (checked before each step) or `maxFrames` steps ran.
    // Answers whether the condition held; `stepsTaken`, when given, receives the step count.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames, int* stepsTaken = nullptr);
    // Steps for `seconds` of game time (the frame-count rule decides how many steps).
    void stepSeconds(float seconds);

    // Touches at design points (y up, origin bottom-left).
    void touchDown(const Vec2& point, int id = 0);
    void touchMove(const Vec2& point, int id = 0);
    void touchUp(const Vec2& point, int id = 0);
    void touchCancel(const Vec2& point, int id = 0);
    // Down and up at one point.
    void tap(const Vec2& point, int id = 0);
    // Taps the centre of the node found by `path` (see findNode), as a finger would: whatever is
    // on top there gets the touch. False, with nothing sent, when there is no such node.
    bool tapNode(const std::string& path, int id = 0);

    // Keys, as the desktop sends them: each answers whether a listener stopped the event (took
    // the key, so the platform would not give it its own meaning). pressKey is down then up and
    // answers for the press.
    bool keyDown(KeyCode key, unsigned modifiers = KeyModNone, bool repeat = false);
    bool keyUp(KeyCode key, unsigned modifiers = KeyModNone);
    bool pressKey(KeyCode key, unsigned modifiers = KeyModNone);
    // A game controller (0 unless several are connected): buttons, sticks and triggers in the
    // engine's ranges (sticks -1..1, y up), and plugging it in or out.
    bool controllerDown(ControllerButton button, int controller = 0);
    bool controllerUp(ControllerButton button, int controller = 0);
    bool pressController(ControllerButton button, int controller = 0);
    bool moveControllerAxis(ControllerAxis axis, float value, int controller = 0);
    void connectController(int controller = 0);
    void disconnectController(int controller = 0);
    // The window losing focus or being minimised, and coming back, as the desktop reports them:
    // the application listeners hear it first, then the Director's hooks run.
    void enterBackground();
    void enterForeground();

    // "a/b/c": each name is searched depth-first below the previous match (the first from the
    // running scene), so wrapper nodes in between need not be named. nullptr when not found.
    Node* findNode(const std::string& path) const;
    static Node* findNode(Node* root, const std::string& path);

    // Fixes the wall clock (seconds since the epoch) until the engine is torn down.
    void setWallClock(long seconds, long microseconds = 0);
    void advanceWallClock(double seconds);

    // What the audio engine was asked to play: a fresh recording backend is installed at start.
    RecordingAudioBackend& audio() const;

    // Asynchronous texture loads: hold finished loads back, release them one at a time in
    // request order (inside a step, as the engine delivers them), or wait for the decoder.
    void holdTextureCompletions(bool hold);
    // Answers false when nothing was held.
    bool releaseTextureCompletion();
    bool waitForTextureDecoder();

    // Seeds the C library's 48-bit generator the game draws its random numbers from.
    static void seedRandom(long seed);

    // Lines logged since start (or clearLog), from any thread; a copy.
    std::vector<LogLine> logLines() const;
    bool logContains(const std::string& text) const;
    std::size_t countLog(LogLevel level) const;
    void clearLog();

private:
    RecordingAudioBackend* _audio = nullptr;   // owned by the audio engine
    mutable std::mutex _logMutex; // the texture decoder logs from its own thread
    std::vector<LogLine> _log;
    LogSink _previousSink;
    std::vector<std::string> _searchPaths;   // as they were at the start
    float _musicVolume = 1.0f, _effectsVolume = 1.0f;
};

} // namespace engine
