#pragma once
// Pictures of the stage map, the stage preparation and the endless and training screens (cgz/,
// wjzb/, lbc/), and the stage positions their layouts and route pictures share.
#include <string>

namespace assetgen {

struct StageSpot {
    double x, y;   // design coordinates, y up
};

// Where the nine stages of each of the three map pages stand, first stage first; the ninth is the
// chapter's boss. Page 0's first stage sits where the first tutorial's hand points.
extern const StageSpot kStageSpots[3][9];

void makeEntryArt(const std::string& root);

} // namespace assetgen
