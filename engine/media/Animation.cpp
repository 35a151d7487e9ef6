/*
 * Holds the frames and timing that an Animate plays. Every way of adding a picture goes through
 * addSpriteFrame(). Fill the animation before creating the Animate, which works out its duration
 * and frame start times once, in init().
 */
#include "engine/media/Animation.h"

#include "engine/media/TextureCache.h"

namespace engine {

Animation* Animation::create(float delayPerUnit, unsigned loops)
{
    return createAutoreleased<Animation>(delayPerUnit, loops);
}

bool Animation::init(float delayPerUnit, unsigned loops)
{
    setDelayPerUnit(delayPerUnit);
    _loops = loops;
    return true;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* animation = create(delayPerUnit, loops);
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    // A negative delay becomes 0. A frame of 0 units starts together with the one after it, so
    // Animate passes over it.
    if (frame) _frames.push_back(Frame{frame, delayUnits > 0.0f ? delayUnits : 0.0f});
}

bool Animation::addSpriteFrameWithFile(const std::string& file, float delayUnits)
{
    SpriteFrame* frame = SpriteFrame::create(file);
    addSpriteFrame(frame, delayUnits);
    return frame != nullptr;
}

void Animation::addSpriteFrameWithTexture(Texture* texture, const Rect& rect, float delayUnits)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect), delayUnits);
}

// Frames of 1 and 2 units total 3; at 0.1 s per unit, getDuration() gives about 0.3 s.
float Animation::getTotalDelayUnits() const
{
    float units = 0.0f;
    for (const Frame& frame : _frames) units += frame.delayUnits;
    return units;
}

} // namespace engine
