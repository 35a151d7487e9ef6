#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/media/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// Frames shown one after another: each frame lasts its delay units × the delay per unit (seconds).
// Played by an Animate action.
class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1.0f;
    };

    // An empty animation to fill with addSpriteFrame…; `loops` plays per Animate run.
    static Animation* create(float delayPerUnit = 0.0f, unsigned loops = 1);
    bool init(float delayPerUnit, unsigned loops);
    // Null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    // The whole picture of `file`; a picture that cannot be loaded is left out (the cache warns).
    bool addSpriteFrameWithFile(const std::string& file, float delayUnits = 1.0f);
    void addSpriteFrameWithTexture(Texture* texture, const Rect& rect, float delayUnits = 1.0f);

    const std::vector<Frame>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds > 0.0f ? seconds : 0.0f; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    // Whether the sprite gets back the frame it showed before, when the animation stops.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    float getTotalDelayUnits() const;
    // One loop, in seconds.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }

    Animation() = default;   // for createAutoreleased; use create()

private:
    std::vector<Frame> _frames;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
