#pragma once

#include "game/ui/BonusTrackLayer.h"

// The gem popup: gems raise the attack gem step by step, which adds attack to every fighter.
class GEMLayer : public BonusTrackLayer {
public:
    static constexpr const char* kLayout = "bsxt.csb";
    static const Track kTrack;

    static GEMLayer* create();
    bool init() override;

    GEMLayer() = default; // for createAutoreleased; use create()
};
