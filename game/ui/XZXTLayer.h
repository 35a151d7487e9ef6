#pragma once

#include "game/ui/BonusTrackLayer.h"

// The medal popup: medals raise the medal rank step by step, which adds life to every fighter.
class XZXTLayer : public BonusTrackLayer {
public:
    static constexpr const char* kLayout = "xzxt.csb";
    static const Track kTrack;

    static XZXTLayer* create();
    bool init() override;

    XZXTLayer() = default; // for createAutoreleased; use create()
};
