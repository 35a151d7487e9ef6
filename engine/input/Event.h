#pragma once

namespace engine {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// What a listener is handed with each touch. A listener may stop the event so that no later
// listener sees it (as swallowing does for a claimed touch).
class Event {
public:
    Event(TouchPhase phase, Touch* touch) : _phase(phase), _touch(touch) {}
    TouchPhase getPhase() const { return _phase; }
    Touch* getTouch() const { return _touch; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    TouchPhase _phase;
    Touch* _touch;
    bool _stopped = false;
};

} // namespace engine
