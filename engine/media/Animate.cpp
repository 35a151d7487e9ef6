#include "engine/media/Animate.h"

#include "engine/media/Sprite.h"

#include <cmath>

namespace engine {

namespace {

// Frame boundaries are met by sums of single-precision steps (three 1/60 s steps make 0.05 s only
// approximately); a tenth of a millisecond of slack makes a frame change on the step that reaches it.
constexpr float kBoundarySlack = 1e-4f;

} // namespace

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    ActionInterval::init(animation->getDuration() * float(animation->getLoops()));
    _animation = animation;
    _loopDuration = animation->getDuration();
    float start = 0.0f;
    for (const Animation::Frame& frame : animation->getFrames()) {
        _frameStarts.push_back(start);
        start += frame.delayUnits * animation->getDelayPerUnit();
    }
    return true;
}

Animate* Animate::clone() const { return finishClone(create(_animation.get()), *this); }

Sprite* Animate::targetSprite() const
{
    return _target ? dynamic_cast<Sprite*>(_target->asNode()) : nullptr;
}

void Animate::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _currentFrame = -1;
    _originalFrame = nullptr;
    if (Sprite* sprite = targetSprite(); sprite && _animation->getRestoreOriginalFrame())
        _originalFrame = sprite->getSpriteFrame();
    // The first frame shows from the start, not only after the first step.
    updateToTime(0.0f);
}

void Animate::stop()
{
    if (Sprite* sprite = targetSprite(); sprite && _originalFrame) sprite->setSpriteFrame(_originalFrame.get());
    _originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) { updateToTime(t * _duration); }

void Animate::updateToTime(float seconds)
{
    Sprite* sprite = targetSprite();
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;

    int index = int(frames.size()) - 1;   // the end of the last loop shows the last frame
    if (seconds < _duration || _duration <= 0.0f) {
        float inLoop = seconds;
        if (_loopDuration > 0.0f) {
            const float loops = std::floor((seconds + kBoundarySlack) / _loopDuration);
            inLoop = seconds - loops * _loopDuration;
        }
        index = 0;
        while (index + 1 < int(_frameStarts.size()) && _frameStarts[index + 1] <= inLoop + kBoundarySlack)
            ++index;
    }
    if (index == _currentFrame) return;
    _currentFrame = index;
    sprite->setSpriteFrame(frames[index].spriteFrame.get());
}

} // namespace engine
