#pragma once
// Renders an animated layout at chosen frames into a strip picture, so the art can be reviewed
// without the engine (build/asset-previews/, gathered into build/assets-layouts.png).
#include "tools/assetgen/Layout.h"

#include <string>
#include <vector>

namespace assetgen {

// Folder for previews, from NG_ASSET_PREVIEWS; empty = no previews.
std::string previewDir();

// One cell per frame, `cell` pixels square, the middle of the layout's box (its origin where the box is
// anchored there) at each cell's centre.
void writePreview(const LayoutDoc& doc, const std::string& assetRoot, const std::vector<int>& frames,
                  const std::string& out, int cell, double scale);

// Several layouts side by side, each at its frame, in rows of `perRow`.
struct LineupEntry {
    const LayoutDoc* doc;
    int frame;
    std::string label;
};
void writeLineup(const std::vector<LineupEntry>& entries, const std::string& assetRoot, const std::string& out,
                 int cell, double scale, int perRow);

} // namespace assetgen
