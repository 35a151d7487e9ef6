/*
 * Keeps frames by name and holds a reference to each until it is removed or replaced.
 */
#include "engine/media/SpriteFrameCache.h"

#include "engine/core/Log.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // A name already in use gets the new frame; null leaves the old entry alone.
    if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second.get();
    if (!_warned[name]) {
        _warned[name] = true;
        NG_LOG_WARN("sprite frame: no frame named \"%s\"", name.c_str());
    }
    return nullptr;
}

} // namespace engine
