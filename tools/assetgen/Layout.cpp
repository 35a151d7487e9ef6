/*
 * Finishes layout documents and writes them as JSON text: a tree of nodes plus keyframe tracks
 * that refer to nodes by name. Tracks are gathered key by key and kept in frame order, which the
 * writer relies on since it puts them out as they stand. The two body functions move everything
 * under the root into one holder node and size the root from named parts, so they belong after the
 * tree is built: a node added to the root later would sit beside the holder, not in it.
 */
#include "tools/assetgen/Layout.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

// Adds keys to the track of this node and property, creating it at first use. A key on a frame
// already present replaces the old one: adding frames 5 and 10 to a track with 0 and 10 leaves 0,
// 5 and the new 10.
void key(LayoutDoc& doc, const std::string& node, const std::string& prop, std::initializer_list<Key> keys) {
    auto it = std::find_if(doc.tracks.begin(), doc.tracks.end(),
                           [&](const Track& t) { return t.node == node && t.property == prop; });
    if (it == doc.tracks.end()) {
        doc.tracks.push_back({node, prop, {}});
        // push_back may move the vector's storage, so the iterator has to be taken anew.
        it = doc.tracks.end() - 1;
    }
    for (const Key& k : keys) {
        it->keys.erase(std::remove_if(it->keys.begin(), it->keys.end(), [&](const Key& o) { return o.frame == k.frame; }),
                       it->keys.end());
        it->keys.push_back(k);
    }
    std::sort(it->keys.begin(), it->keys.end(), [](const Key& x, const Key& y) { return x.frame < y.frame; });
}

// Depth first, a parent before its children; with duplicate names the first one met wins. The
// pointer leads into the tree and is lost once the vector holding the node changes.
LNode* findNode(LNode& root, const std::string& name) {
    if (root.name == name) return &root;
    for (LNode& c : root.children)
        if (LNode* f = findNode(c, name)) return f;
    return nullptr;
}

// Centres the root's box on the old origin, large enough for the solid parts. Names not found are
// skipped, and a part counts with its own position, anchor and size only, without its scale,
// rotation or parents' offsets.
void giveBody(LayoutDoc& doc, const std::string& holder, const std::vector<std::string>& solidParts, double scale) {
    // Half extents around the origin, so the box stays centred whatever the parts' asymmetry.
    double hw = 0, hh = 0;
    for (const std::string& name : solidParts) {
        const LNode* n = findNode(doc.root, name);
        if (!n) continue;
        // The farther of the left and right edges counts. A part at x 10, 100 wide with anchor
        // 0.5, spans -40 to 60, so the half width is 60 and the box 120 wide at scale 1.
        hw = std::max({hw, std::fabs(n->x - n->ax * n->w), std::fabs(n->x + (1 - n->ax) * n->w)});
        hh = std::max({hh, std::fabs(n->y - n->ay * n->h), std::fabs(n->y + (1 - n->ay) * n->h)});
    }
    LNode body;
    body.name = holder;
    body.ax = body.ay = 0;
    // The holder stands at the box's centre, measured from its lower left corner, so the parts
    // keep their places around the old origin.
    body.x = std::round(hw * scale);
    body.y = std::round(hh * scale);
    body.children = std::move(doc.root.children);
    doc.root.children = {body};
    doc.root.w = 2 * body.x;
    doc.root.h = 2 * body.y;
    doc.root.ax = doc.root.ay = 0.5;
}

// Like giveBody across, but the height comes from how much of the hull must show below a hidden
// band at the top edge.
void giveHangingBody(LayoutDoc& doc, const std::string& holder, const std::vector<std::string>& solidParts,
                     double hidden) {
    double hw = 0, lo = 0, hi = 0;
    bool first = true;
    for (const std::string& name : solidParts) {
        const LNode* n = findNode(doc.root, name);
        if (!n) continue;
        hw = std::max({hw, std::fabs(n->x - n->ax * n->w), std::fabs(n->x + (1 - n->ax) * n->w)});
        const double bottom = n->y - n->ay * n->h, top = n->y + (1 - n->ay) * n->h;
        // The first part sets both bounds; starting from 0 would stretch the hull to the origin
        // when all parts lie on one side of it.
        lo = first ? bottom : std::min(lo, bottom);
        hi = first ? top : std::max(hi, top);
        first = false;
    }
    // Resting at the top edge less a quarter of the box, the nose lies three quarters of the box
    // below that edge: deep enough that three quarters of the hull's height clear the hidden band.
    const double box = 4 * std::round((hidden + 0.75 * (hi - lo)) / 3);
    LNode body;
    body.name = holder;
    body.ax = body.ay = 0;
    body.x = std::round(hw);
    // Puts the lowest solid edge a quarter of the box above its bottom. With hidden 30 and a hull
    // from -80 to 40, the box is 4 * round((30 + 90) / 3) = 160 and the holder's y is 40 + 80 =
    // 120, so the nose is at 40.
    body.y = box / 4 - lo;
    body.children = std::move(doc.root.children);
    doc.root.children = {body};
    doc.root.w = 2 * body.x;
    doc.root.h = box;
    doc.root.ax = 0.5;
    // With this anchor the nose hangs half a box below the node's position: 120 - 40 = 80 in the
    // example.
    doc.root.ay = 0.75;
}

namespace {

// Whole numbers, within a millionth, are written without a point; others get three decimals less
// trailing zeros, so 2.5 goes through "2.500" to "2.5".
std::string num(double v) {
    if (std::fabs(v - std::round(v)) < 1e-6) return std::to_string(long(std::lround(v)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

std::string pair(double a, double b) { return "[" + num(a) + ", " + num(b) + "]"; }

// Writes a node and, recursively, its children. A picture makes it a sprite, and values such as
// scale 1, rotation 0 or opacity 255 are left out.
void writeNode(std::ostringstream& o, const LNode& n, int depth) {
    const std::string ind(depth * 2, ' ');
    o << ind << "{ \"type\": \"" << (n.image.empty() ? "node" : "sprite") << "\", \"name\": \"" << n.name << "\"";
    if (!n.image.empty()) o << ", \"picture\": \"" << n.image << "\"";
    if (n.additive) o << ", \"blend\": \"additive\"";
    o << ", \"position\": " << pair(n.x, n.y);
    if (!n.image.empty() || n.w > 0) o << ", \"anchor\": " << pair(n.ax, n.ay);
    if (n.w > 0 || n.h > 0) o << ", \"size\": " << pair(n.w, n.h);
    if (n.sx != 1 || n.sy != 1) o << ", \"scale\": " << pair(n.sx, n.sy);
    if (n.rot != 0) o << ", \"rotation\": " << num(n.rot);
    if (n.opacity != 255) o << ", \"opacity\": " << num(std::lround(n.opacity));
    if (!n.visible) o << ", \"visible\": false";
    if (!n.children.empty()) {
        o << ",\n" << ind << "  \"children\": [\n";
        for (size_t i = 0; i < n.children.size(); ++i) {
            writeNode(o, n.children[i], depth + 2);
            o << (i + 1 < n.children.size() ? ",\n" : "\n");
        }
        o << ind << "  ]";
    }
    o << " }";
}

// Position and scale use both numbers of a key, the other properties only the first. Any nonzero
// value means visible, and opacity is rounded and held to 0..255, so 260 becomes 255.
std::string value(const Track& t, const Key& k) {
    if (t.property == "position" || t.property == "scale") return pair(k.a, k.b);
    if (t.property == "visible") return k.a != 0 ? "true" : "false";
    if (t.property == "opacity") return num(std::clamp(double(std::lround(k.a)), 0.0, 255.0));
    return num(k.a);
}

} // namespace

bool writeLayout(const LayoutDoc& doc, const std::string& path) {
    if (overlay::active()) return true;   // the English pass writes only pictures
    // The whole text is built in memory first, so the file is opened only once the document is
    // complete.
    std::ostringstream o;
    o << "{\n  \"version\": 1,\n";
    if (!doc.ranges.empty()) {
        o << "  \"frameRanges\": {";
        for (size_t i = 0; i < doc.ranges.size(); ++i)
            o << (i ? ", " : " ") << "\"" << doc.ranges[i].name << "\": " << pair(doc.ranges[i].start, doc.ranges[i].end);
        o << " },\n";
    }
    o << "  \"root\":\n";
    writeNode(o, doc.root, 2);
    o << ",\n  \"timeline\": { \"duration\": " << doc.duration << ", \"tracks\": [\n";
    for (size_t i = 0; i < doc.tracks.size(); ++i) {
        const Track& t = doc.tracks[i];
        o << "    { \"node\": \"" << t.node << "\", \"property\": \"" << t.property << "\", \"keys\": [";
        for (size_t j = 0; j < t.keys.size(); ++j)
            o << (j ? ", " : " ") << "{ \"frame\": " << t.keys[j].frame << ", \"value\": " << value(t, t.keys[j]) << " }";
        o << " ] }" << (i + 1 < doc.tracks.size() ? ",\n" : "\n");
    }
    o << "  ] }\n}\n";
    // Has to come before the stream is opened, since an ofstream does not create folders.
    makeDirs(path);
    std::ofstream f(path, std::ios::binary);
    f << o.str();
    return bool(f);
}

} // namespace assetgen
