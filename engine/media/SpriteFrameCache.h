#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/SpriteFrame.h"

#include <string>
#include <unordered_map>

namespace engine {

// Sprite frames by name, so code can refer to a frame of an atlas without knowing its texture.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (with one warning per name) when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) != 0; }
    void removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }
    // Forgets every frame, and which missing names were already warned about.
    void removeSpriteFrames()
    {
        _frames.clear();
        _warned.clear();
    }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, bool> _warned;
};

} // namespace engine
