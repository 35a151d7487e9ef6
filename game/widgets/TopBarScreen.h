#pragma once

#include <string>

namespace engine {
class Layer;
class Node;
} // namespace engine

// The set-up the full screens under the top bar share (the stage preparation, the endless and
// training entries, the stage-cleared, stage-failed and endless or training result screens).
namespace topbarscreen {

// Makes `screen` claim every touch, gives it the top bar (z-order 2, tagged TopLayer::kTag) and
// adds the layout `file` at the origin beneath it (z-order 0). Answers the layout's root, never
// null: an empty node when the file is missing.
engine::Node* open(engine::Layer* screen, const std::string& file);

} // namespace topbarscreen
