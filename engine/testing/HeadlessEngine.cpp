/*
 * Drives the engine's shared singletons from test code. Construction resets the Director and
 * installs a fixed view, a capturing log sink and a recording audio backend; destruction empties
 * the shared caches and puts back the saved search paths, volumes and sink. In between, a test
 * sends touches, keys and controller events straight to the Director or its event dispatcher,
 * moves frames on through mainLoopStep(), and inspects the node tree or the captured log.
 */
#include "engine/testing/HeadlessEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFont.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine {

HeadlessEngine::HeadlessEngine()
    : _searchPaths(FileUtils::getInstance().getSearchPaths())
{
    Director& d = director();
    d.reset();
    d.getView().setFrameSize({480.0f, 800.0f});
    d.getView().setDesignResolutionSize(480.0f, 800.0f, ResolutionPolicy::ShowAll);
    d.setAnimationInterval(1.0f / 60.0f);
    // The sink captures this, so it must be replaced before the object is gone, which the
    // destructor does. The lock lets messages arrive on one thread while another reads _log.
    _previousSink = setLogSink([this](LogLevel level, const std::string& message) {
        std::lock_guard<std::mutex> lock(_logMutex);
        _log.push_back({level, message});
    });
    _musicVolume = AudioEngine::getInstance().getBackgroundMusicVolume();
    _effectsVolume = AudioEngine::getInstance().getEffectsVolume();
    auto audio = std::make_unique<RecordingAudioBackend>();
    // Taken before the move empties the unique_ptr; ownership goes to the audio engine, so _audio
    // is only an observer.
    _audio = audio.get();
    AudioEngine::getInstance().setBackend(std::move(audio));
}

HeadlessEngine::~HeadlessEngine()
{
    director().reset();
    // Loads still on their way complete later with nobody to call back.
    TextureCache& textures = TextureCache::getInstance();
    textures.unbindAllImageAsync();
    textures.waitForDecoder();
    textures.setHoldCompletions(false);
    // Runs until releaseHeldCompletion() returns false, so completions the test left held are let
    // go before the textures are removed.
    while (textures.releaseHeldCompletion()) {
    }
    // A cached document, font or picture of one test must not stand in for another test's file
    // of the same name.
    LayoutReader::purgeCache();
    BMFont::purgeCache();
    ParticleSystemQuad::purgeCache();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    textures.removeAllTextures();
    FileUtils::getInstance().setSearchPaths(_searchPaths);
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(_musicVolume);
    audio.setEffectsVolume(_effectsVolume);
    audio.setBackend(nullptr);
    audio.forgetMissingWarnings();
    // The pool is drained while this object's sink is still installed, so messages logged on the
    // way out do not reach the previous sink.
    AutoreleasePool::current().drain();
    setLogSink(std::move(_previousSink));
    WallClock::release();
}

Director& HeadlessEngine::director()
{
    return *Director::getInstance();
}

RecordingAudioBackend& HeadlessEngine::audio() const
{
    return *_audio;
}

void HeadlessEngine::holdTextureCompletions(bool hold)
{
    TextureCache::getInstance().setHoldCompletions(hold);
}

bool HeadlessEngine::releaseTextureCompletion()
{
    return TextureCache::getInstance().releaseHeldCompletion();
}

bool HeadlessEngine::waitForTextureDecoder()
{
    return TextureCache::getInstance().waitForDecoder();
}

void HeadlessEngine::seedRandom(long seed)
{
    ::srand48(seed);
}

void HeadlessEngine::runScene(Scene* scene)
{
    Director& d = director();
    // The first scene starts without a frame passing, while a replacement also runs one step; a
    // test that counts frames has to allow for it.
    if (!d.getRunningScene()) {
        d.runWithScene(scene);
        return;
    }
    d.replaceScene(scene);
    step();
}

Scene* HeadlessEngine::runningScene() const
{
    return Director::getInstance()->getRunningScene();
}

void HeadlessEngine::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        director().mainLoopStep();
}

bool HeadlessEngine::stepUntil(const std::function<bool()>& condition, int maxFrames, int* stepsTaken)
{
    int steps = 0;
    // Tested before the first step and again after each one, so a condition that already holds
    // costs no frames. With maxFrames 3, one that turns true after the second step gives true and
    // 2 steps; one that never does gives false and 3.
    bool held = condition();
    while (!held && steps < maxFrames) {
        director().mainLoopStep();
        ++steps;
        held = condition();
    }
    if (stepsTaken) *stepsTaken = steps;
    return held;
}

void HeadlessEngine::stepSeconds(float seconds)
{
    step(director().framesForDuration(seconds));
}

void HeadlessEngine::touchDown(const Vec2& p, int id)
{
    director().handleTouchInDesign(TouchPhase::Began, id, p);
}
void HeadlessEngine::touchMove(const Vec2& p, int id)
{
    director().handleTouchInDesign(TouchPhase::Moved, id, p);
}
void HeadlessEngine::touchUp(const Vec2& p, int id)
{
    director().handleTouchInDesign(TouchPhase::Ended, id, p);
}
void HeadlessEngine::touchCancel(const Vec2& p, int id)
{
    director().handleTouchInDesign(TouchPhase::Cancelled, id, p);
}

void HeadlessEngine::tap(const Vec2& point, int id)
{
    // Both phases go out with no step between them, so no frame runs while the finger is down. A
    // hold needs touchDown(), step() and touchUp().
    touchDown(point, id);
    touchUp(point, id);
}

bool HeadlessEngine::keyDown(KeyCode key, unsigned modifiers, bool repeat)
{
    KeyEvent event(KeyPhase::Pressed, key, modifiers, repeat);
    return director().getEventDispatcher().dispatchKey(event);
}

bool HeadlessEngine::keyUp(KeyCode key, unsigned modifiers)
{
    KeyEvent event(KeyPhase::Released, key, modifiers);
    return director().getEventDispatcher().dispatchKey(event);
}

bool HeadlessEngine::pressKey(KeyCode key, unsigned modifiers)
{
    // The answer is that of the press alone; the release is sent whatever it was, so the key is
    // not left down.
    const bool taken = keyDown(key, modifiers);
    keyUp(key, modifiers);
    return taken;
}

bool HeadlessEngine::controllerDown(ControllerButton button, int controller)
{
    ControllerEvent event(ControllerPhase::ButtonPressed, controller, button);
    return director().getEventDispatcher().dispatchController(event);
}

bool HeadlessEngine::controllerUp(ControllerButton button, int controller)
{
    ControllerEvent event(ControllerPhase::ButtonReleased, controller, button);
    return director().getEventDispatcher().dispatchController(event);
}

bool HeadlessEngine::pressController(ControllerButton button, int controller)
{
    const bool taken = controllerDown(button, controller);
    controllerUp(button, controller);
    return taken;
}

bool HeadlessEngine::moveControllerAxis(ControllerAxis axis, float value, int controller)
{
    ControllerEvent event(controller, axis, value);
    return director().getEventDispatcher().dispatchController(event);
}

void HeadlessEngine::connectController(int controller)
{
    ControllerEvent event(ControllerPhase::Connected, controller);
    director().getEventDispatcher().dispatchController(event);
}

void HeadlessEngine::disconnectController(int controller)
{
    ControllerEvent event(ControllerPhase::Disconnected, controller);
    director().getEventDispatcher().dispatchController(event);
}

void HeadlessEngine::enterBackground()
{
    director().getEventDispatcher().dispatchDidEnterBackground();
    director().applicationDidEnterBackground();
}

void HeadlessEngine::enterForeground()
{
    director().getEventDispatcher().dispatchWillEnterForeground();
    director().applicationWillEnterForeground();
}

bool HeadlessEngine::tapNode(const std::string& path, int id)
{
    Node* node = findNode(path);
    if (!node) return false;
    const Size& size = node->getContentSize();
    // Aims at the centre in the node's own space: (50, 20) for a 100 × 40 node, before conversion.
    // The true below means the node was found and the tap sent, not that anything took it.
    tap(node->convertToWorldSpace({size.width / 2, size.height / 2}), id);
    return true;
}

Node* HeadlessEngine::findNode(const std::string& path) const
{
    return findNode(Director::getInstance()->getRunningScene(), path);
}

Node* HeadlessEngine::findNode(Node* root, const std::string& path)
{
    if (!root || path.empty()) return nullptr;
    Node* current = root;
    std::size_t start = 0;
    // Each name is looked up from the previous match: "menu/play" finds menu from the root, then
    // play from menu. Empty names are skipped, so doubled, leading or trailing slashes change
    // nothing. After a trailing slash start equals the path's size, where substr() still gives an
    // empty name.
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!name.empty()) current = current->findDescendantByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // A path of slashes alone never leaves the root and counts as no match.
    return current == root ? nullptr : current;
}

void HeadlessEngine::setWallClock(long seconds, long microseconds)
{
    // The fixed time outlives this call; the destructor releases it.
    WallClock::setFixed(seconds, microseconds);
}

void HeadlessEngine::advanceWallClock(double seconds)
{
    WallClock::advance(seconds);
}

std::vector<LogLine> HeadlessEngine::logLines() const
{
    std::lock_guard<std::mutex> lock(_logMutex);
    // Returned by value, so the caller can walk the lines without the lock while new ones are
    // added.
    return _log;
}

void HeadlessEngine::clearLog()
{
    std::lock_guard<std::mutex> lock(_logMutex);
    _log.clear();
}

bool HeadlessEngine::logContains(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(_logMutex);
    // A case-sensitive search within each message; text split over two messages is not found.
    return std::any_of(_log.begin(), _log.end(),
                       [&](const LogLine& line) { return line.message.find(text) != std::string::npos; });
}

std::size_t HeadlessEngine::countLog(LogLevel level) const
{
    std::lock_guard<std::mutex> lock(_logMutex);
    // Counts this exact level; more severe lines are not included.
    return static_cast<std::size_t>(std::count_if(
        _log.begin(), _log.end(), [level](const LogLine& line) { return line.level == level; }));
}

} // namespace engine
