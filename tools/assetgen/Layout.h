#pragma once
// In-memory animated layout (node tree + keyframed tracks) written out as a layout document.
#include <string>
#include <vector>

namespace assetgen {

struct LNode {
    std::string name;
    std::string image; // empty = plain node
    double x = 0, y = 0; // position in the parent's coordinates, y up
    double ax = 0.5, ay = 0.5; // anchor
    double w = 0, h = 0;       // content size
    double sx = 1, sy = 1, rot = 0;
    double opacity = 255;
    bool visible = true;
    bool additive = false;
    std::vector<LNode> children;
};

// A keyframe; `b` is used by the two-valued properties (position, scale).
struct Key {
    int frame;
    double a;
    double b = 0;
};

struct Track {
    std::string node;     // child name
    std::string property; // position, scale, rotation, opacity, visible
    std::vector<Key> keys;
};

struct Range {
    std::string name;
    int start, end;
};

struct LayoutDoc {
    double w = 0, h = 0;
    LNode root;
    int duration = 0;
    std::vector<Track> tracks;
    std::vector<Range> ranges; // named frame ranges, kept in the document for designers
};

// Adds keys to the track (node, property), creating it when missing.
void key(LayoutDoc& doc, const std::string& node, const std::string& prop, std::initializer_list<Key> keys);
// Finds a node by name anywhere in the tree.
LNode* findNode(LNode& root, const std::string& name);

// Gives a craft layout a body: the root's content size becomes the box around the named solid parts
// (in the root's coordinates, scaled by `scale`), centred on the layout's origin, because the game
// takes an enemy's hit box, spacing and muzzle, and a menu craft's placement, from that size. The
// root's children move into a container `holder` at the middle of that box, so they still draw around
// the position the game gives the layout.
void giveBody(LayoutDoc& doc, const std::string& holder, const std::vector<std::string>& solidParts, double scale = 1);

// The body of a large enemy that also flies as a boss. A boss rests at the window's top edge less a
// quarter of its box's height and fires from half that height below its position, and the top
// `hidden` pixels of the window lie under the head-up display. So the root is the hull's width,
// anchored at three quarters of its height, with the solid parts in `holder` placed so that the nose
// lies on the bottom of the box's middle half (the hit box: from the nose up, across the central half
// of the hull's width), and the box tall enough that a resting boss shows four fifths of its hull's
// height below the display. The muzzle is then just under the nose.
void giveHangingBody(LayoutDoc& doc, const std::string& holder, const std::vector<std::string>& solidParts,
                     double hidden);

// Writes the document in the engine's layout format.
bool writeLayout(const LayoutDoc& doc, const std::string& path);

} // namespace assetgen
