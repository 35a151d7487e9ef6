/*
 * Sets up the shared BonusTrackLayer for medals: init() hands it kTrack, which holds the accessors
 * and widget names.
 */
#include "game/ui/XZXTLayer.h"

#include "game/data/GameConfigData.h"

// The values are matched by position, so their order must follow the fields of Track.
const BonusTrackLayer::Track XZXTLayer::kTrack = {
    kLayout,       1,            &GameConfigData::getCurMedal,  &GameConfigData::addCurMedal,
    &GameConfigData::getMedalLevel, &GameConfigData::setMedalLevel, &GameConfigData::getMedalData,
    &GameConfigData::getCurMedalData, "zt_shengMTS", "zt_yongYXZ", "zt_xiaoHXZ", "zt_xunZDJ", "kj_xunZBZ",
    true, progression::BonusTrack::Medal,
};

XZXTLayer* XZXTLayer::create() { return engine::createAutoreleased<XZXTLayer>(); }

bool XZXTLayer::init() { return initTrack(kTrack); }
