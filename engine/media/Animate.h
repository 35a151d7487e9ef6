#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Animation.h"

#include <vector>

namespace engine {

class Sprite;

// Plays an Animation on a Sprite: the animation's loops, once. Wrap it in RepeatForever to play it
// for ever. Frame i shows from its start time (the delays of the frames before it) until the next
// frame's; after the last loop the last frame stays, or the original one comes back if the
// animation asks for it.
class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }
    // Index of the frame shown now (-1 before the first step).
    int getCurrentFrameIndex() const { return _currentFrame; }

    void startWithTarget(ActionTarget* target) override;
    void stop() override;
    void updateToTime(float seconds) override;
    void update(float t) override;
    Animate* clone() const override;

private:
    Sprite* targetSprite() const;

    RefPtr<Animation> _animation;
    std::vector<float> _frameStarts;   // seconds into one loop
    float _loopDuration = 0.0f;
    int _currentFrame = -1;
    RefPtr<SpriteFrame> _originalFrame;
};

} // namespace engine
