/*
 * Describes the gem popup to the shared bonus track layer through one constant table, which init
 * hands over.
 */
#include "game/ui/GEMLayer.h"

#include "game/data/GameConfigData.h"

// Filled by position, so the order must match the members of Track.
const BonusTrackLayer::Track GEMLayer::kTrack = {
    kLayout,       98,           &GameConfigData::getCurStone,  &GameConfigData::addCurStone,
    &GameConfigData::getStoneLevel, &GameConfigData::setStoneLevel, &GameConfigData::getStoneData,
    &GameConfigData::getCurStoneData, "zt_gongJTS", "zt_yongYBS", "zt_xiaoHBS", "zt_baoSDJ", "kj_baoSBZ",
    false, progression::BonusTrack::Gem,
};

GEMLayer* GEMLayer::create() { return engine::createAutoreleased<GEMLayer>(); }

bool GEMLayer::init() { return initTrack(kTrack); }
