#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/layout/TimelineData.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

// A layout's timeline as an action: run it on the root of a tree built from the same layout
// (node->runAction(timeline)), then choose what to play. Frames advance one per engine step.
//
//   gotoFrameAndPlay(0, 70, false): frame 0 at once, then 1 … 70 over 70 steps; on the step that
//   shows 70 the last-frame call-back runs, once, and the timeline holds frame 70.
//   gotoFrameAndPlay(70, 160, true): after 160 it goes on from 70, calling back at every 160.
//   gotoFrameAndPause(13): shows frame 13 and holds it.
//
// The timeline never finishes by itself (it holds its last frame), so the tree keeps its pose
// until the action is stopped. Tracks whose node is not in the tree are skipped, with one warning
// when the timeline starts.
class Timeline : public Action {
public:
    using Callback = std::function<void()>;

    // `data` may be null (an empty timeline of duration 0).
    static Timeline* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // From `startFrame` to the last frame (`getDuration()`).
    void gotoFrameAndPlay(int startFrame, bool loop);
    // From `startFrame` to the last frame, looping.
    void gotoFrameAndPlay(int startFrame) { gotoFrameAndPlay(startFrame, true); }
    void gotoFrameAndPause(int frame);
    // Stops or continues advancing, keeping the range.
    void pause() { _playing = false; }
    void resume();
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }

    int getCurrentFrame() const { return _current; }
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }
    // The last frame of the timeline (frames run 0 … duration).
    int getDuration() const { return _data ? _data->duration : 0; }

    // Called each time the range's last frame is reached (and the one time for a single play).
    void setLastFrameCallFunc(Callback callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    void startWithTarget(ActionTarget* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    Timeline* clone() const override;

    Timeline() = default;   // for createAutoreleased; use create()
    ~Timeline() override = default;

private:
    struct Binding {
        const TimelineTrack* track = nullptr;
        RefPtr<Node> node;            // a descendant (retained: it may be taken out of the tree)
        Node* root = nullptr;         // set instead when the track animates the root itself
        const TimelineKey* lastKey = nullptr;   // in force at the frame last applied (for a picture: shown)
        Node* get() const { return root ? root : node.get(); }
    };

    int clampFrame(int frame) const;
    void bind();
    void apply(int frame);

    std::shared_ptr<const TimelineData> _data;
    std::vector<Binding> _bindings;
    bool _bound = false;
    int _start = 0, _end = 0, _current = 0;
    bool _loop = false;
    bool _playing = false;
    Callback _lastFrameCallback;
};

} // namespace engine
