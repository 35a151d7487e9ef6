// The animated layouts of the fighters, enemies and bosses: named children, frame ranges that
// loop without a jump, ranges that look different from each other, and pictures that exist.
#include "tests/assets/AssetFiles.h"

#ifdef NG_HAVE_ENGINE_LAYOUT
#include "engine/layout/LayoutDocument.h"
#endif

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace assettest;

namespace {

struct NodeInfo {
    std::string picture, parent;
    double x = 0, y = 0, ax = 0, ay = 0, w = 0, h = 0, opacity = 255;
};

// The keys of one animated property of one node. load keeps no track without keys, so sample may
// read the first and last.
struct TrackInfo {
    std::string node, property;
    std::vector<std::pair<int, std::vector<double>>> keys; // sorted by frame
};

// A layout document reduced to what these tests look at.
struct Doc {
    bool ok = false;
    std::string error;
    int duration = 0;
    std::map<std::string, NodeInfo> nodes;
    std::vector<TrackInfo> tracks;

    // Holds the first value before the first key and the last value after the last, and blends
    // linearly between: keys 0 at frame 0 and 100 at frame 10 give 40 at frame 4. Neighbouring
    // keys must carry the same number of values.
    std::vector<double> sample(const TrackInfo& t, int frame) const {
        if (frame <= t.keys.front().first) return t.keys.front().second;
        if (frame >= t.keys.back().first) return t.keys.back().second;
        for (size_t i = 1; i < t.keys.size(); ++i)
            if (frame <= t.keys[i].first) {
                // Here f0 < frame <= f1, so the division below cannot be by zero, even with two
                // keys on one frame.
                const auto& [f0, v0] = t.keys[i - 1];
                const auto& [f1, v1] = t.keys[i];
                // Visibility is a switch, so the earlier key holds instead of being blended into a
                // fraction.
                if (t.property == "visible") return v0;
                std::vector<double> v(v0.size());
                for (size_t k = 0; k < v.size(); ++k) v[k] = v0[k] + (v1[k] - v0[k]) * (frame - f0) / double(f1 - f0);
                return v;
            }
        return t.keys.back().second;
    }

    // Largest change between two frames, each property weighted to about "one visible step".
    double difference(int a, int b) const {
        double worst = 0;
        for (const TrackInfo& t : tracks) {
            // A change of 50 in opacity counts as 2, and a move of 1 as 0.5. The tests take less
            // than 0.5 as no jump and more than 1 as a visible change.
            const double unit = t.property == "opacity" ? 25 : t.property == "scale" ? 0.05
                              : t.property == "rotation" ? 2 : t.property == "visible" ? 1 : 2;
            const auto va = sample(t, a), vb = sample(t, b);
            for (size_t k = 0; k < va.size() && k < vb.size(); ++k) worst = std::max(worst, std::fabs(va[k] - vb[k]) / unit);
        }
        return worst;
    }

    // A track's value replaces the stored one. at() throws for an unknown name, so names must come
    // from nodes.
    double opacityAt(const std::string& name, int frame) const {
        double o = nodes.at(name).opacity;
        for (const TrackInfo& t : tracks)
            if (t.node == name && t.property == "opacity") o = sample(t, frame)[0];
        return o;
    }
    // Opacity as drawn: the node's times its ancestors'.
    double shownOpacity(const std::string& name, int frame) const {
        double o = 1;
        // Goes up by parent name until it is empty, at the root or below an unnamed node. Half
        // opacity under half opacity draws as a quarter.
        for (std::string n = name; !n.empty(); n = nodes.at(n).parent) o *= opacityAt(n, frame) / 255.0;
        return o * 255;
    }
};

// Brings each key value to a list, so one piece of arithmetic serves all properties; booleans
// become 1 or 0. Array entries that are not numbers are left out and other types give an empty
// list, which walk's size checks then turn away.
std::vector<double> numbers(const rapidjson::Value& v) {
    if (v.IsNumber()) return {v.GetDouble()};
    if (v.IsBool()) return {v.GetBool() ? 1.0 : 0.0};
    std::vector<double> out;
    if (v.IsArray())
        for (const auto& e : v.GetArray())
            if (e.IsNumber()) out.push_back(e.GetDouble());
    return out;
}

void walk(Doc& d, const rapidjson::Value& n, const std::string& parent) {
    NodeInfo info;
    info.parent = parent;
    const std::string name = n.HasMember("name") && n["name"].IsString() ? n["name"].GetString() : "";
    if (n.HasMember("picture") && n["picture"].IsString()) info.picture = n["picture"].GetString();
    const std::string type = n.HasMember("type") && n["type"].IsString() ? n["type"].GetString() : "node";
    // Drawn things default to a centred anchor, plain nodes and panels to the lower left; an
    // explicit anchor below overrides both.
    if (type != "node" && type != "panel") info.ax = info.ay = 0.5;
    if (n.HasMember("position")) { auto p = numbers(n["position"]); if (p.size() == 2) { info.x = p[0]; info.y = p[1]; } }
    if (n.HasMember("anchor")) { auto p = numbers(n["anchor"]); if (p.size() == 2) { info.ax = p[0]; info.ay = p[1]; } }
    if (n.HasMember("size")) { auto p = numbers(n["size"]); if (p.size() == 2) { info.w = p[0]; info.h = p[1]; } }
    if (n.HasMember("opacity") && n["opacity"].IsNumber()) info.opacity = n["opacity"].GetDouble();
    // Nodes are stored by name, so names must be unique within a layout; unnamed ones are passed
    // through but not kept.
    if (!name.empty()) d.nodes[name] = info;
    if (n.HasMember("children") && n["children"].IsArray())
        for (const auto& c : n["children"].GetArray()) walk(d, c, name);
}

// Reads a layout into a Doc. ok turns true only at the very end, so each early return reports
// failure.
Doc load(const std::string& file) {
    Doc d;
    const std::string text = readFile(assetRoot() + "/" + file);
#ifdef NG_HAVE_ENGINE_LAYOUT
    // When the engine's parser is built in, it must accept the file too, before the tests' own
    // reading starts.
    engine::LayoutDocument engineDoc;
    if (!engine::LayoutDocument::parse(text, file, engineDoc, d.error)) return d;
#endif
    rapidjson::Document j;
    j.Parse(text.c_str(), text.size());
    if (j.HasParseError() || !j.IsObject() || !j.HasMember("root")) {
        d.error = "not a layout document";
        return d;
    }
    walk(d, j["root"], "");
    if (j.HasMember("timeline") && j["timeline"].IsObject()) {
        const auto& tl = j["timeline"];
        if (tl.HasMember("duration") && tl["duration"].IsInt()) d.duration = tl["duration"].GetInt();
        if (tl.HasMember("tracks") && tl["tracks"].IsArray())
            for (const auto& t : tl["tracks"].GetArray()) {
                TrackInfo ti;
                ti.node = t["node"].GetString();
                ti.property = t["property"].GetString();
                for (const auto& k : t["keys"].GetArray()) ti.keys.push_back({k["frame"].GetInt(), numbers(k["value"])});
                // sample finds the surrounding pair of keys by walking forward, so the order
                // matters.
                std::sort(ti.keys.begin(), ti.keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                if (!ti.keys.empty()) d.tracks.push_back(ti);
            }
    }
    d.ok = true;
    return d;
}

// Shared checks: every picture exists and every track animates a node of the tree.
void expectWellFormed(const Doc& d) {
    for (const auto& [name, n] : d.nodes)
        if (!n.picture.empty()) {
            EXPECT_TRUE(fileExists(assetRoot() + "/" + n.picture)) << name << ": " << n.picture;
        }
    for (const TrackInfo& t : d.tracks) EXPECT_TRUE(d.nodes.count(t.node)) << "track for missing node " << t.node;
}

struct Box {
    double x, y, w, h;
};
// Turns position and anchor into the lower-left corner in the parent's space: position 0, anchor
// 0.5 and width 20 give -10, a box from -10 to 10.
Box boxOf(const NodeInfo& n) { return {n.x - n.ax * n.w, n.y - n.ay * n.h, n.w, n.h}; }

} // namespace

TEST(AnimatedLayouts, FightersHaveTheirBoxesAndFourLooks) {
    for (int i = 1; i <= 5; ++i) {
        const std::string file = "role_" + std::to_string(i) + ".csb";
        SCOPED_TRACE(file);
        const Doc d = load(file);
        ASSERT_TRUE(d.ok) << d.error;
        expectWellFormed(d);
        // Fatal checks, because at() below would throw for a missing box.
        ASSERT_TRUE(d.nodes.count("danmu"));
        ASSERT_TRUE(d.nodes.count("huoqu"));
        const Box hit = boxOf(d.nodes.at("danmu")), pick = boxOf(d.nodes.at("huoqu"));
        // Bullets hurt only at the centre; the pick-up box is about the craft's size.
        EXPECT_TRUE(hit.x < 0 && hit.x + hit.w > 0 && hit.y < 0 && hit.y + hit.h > 0) << "hit box off centre";
        EXPECT_LE(std::max(hit.w, hit.h), 24.0);
        EXPECT_GE(std::min(pick.w, pick.h), 80.0);
        EXPECT_LE(std::max(pick.w, pick.h), 170.0);
        EXPECT_TRUE(pick.x <= hit.x && pick.y <= hit.y && pick.x + pick.w >= hit.x + hit.w && pick.y + pick.h >= hit.y + hit.h);
        // The ranges below reach frame 50. Past a track's last key sample repeats its value, so a
        // shorter timeline could pass for a smooth loop.
        ASSERT_GE(d.duration, 50);
        // The looping ranges end where they start.
        for (auto [a, b] : {std::pair{0, 10}, {25, 35}, {40, 50}}) EXPECT_LT(d.difference(a, b), 0.5) << a << "-" << b;
        // Idle, power-up, powered and maximum each look different.
        const int mid[4] = {5, 20, 30, 45};
        // Compares one frame of each look with one of each other look, six pairs in all.
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) EXPECT_GT(d.difference(mid[a], mid[b]), 1.0) << mid[a] << " vs " << mid[b];
        // The idle range moves (thrusters), it is no still picture.
        EXPECT_GT(d.difference(0, 5), 1.0);
    }
}

TEST(AnimatedLayouts, MenuFightersLoopOverFiftyFrames) {
    for (int i = 1; i <= 5; ++i) {
        const std::string file = "zjm_jj" + std::to_string(i) + ".csb";
        SCOPED_TRACE(file);
        const Doc d = load(file);
        ASSERT_TRUE(d.ok) << d.error;
        expectWellFormed(d);
        ASSERT_GE(d.duration, 50);
        // Frame 50 must match frame 0 for the loop, while frame 25 must differ, or a still picture
        // would pass.
        EXPECT_LT(d.difference(0, 50), 0.5);
        EXPECT_GT(d.difference(0, 25), 1.0);
    }
}

TEST(AnimatedLayouts, SmallEnemiesExplodeOverFifteenFrames) {
    for (int i = 1; i <= 5; ++i) {
        const std::string file = "enemy_" + std::to_string(i) + ".csb";
        SCOPED_TRACE(file);
        const Doc d = load(file);
        ASSERT_TRUE(d.ok) << d.error;
        expectWellFormed(d);
        ASSERT_GE(d.duration, 15);
        // As loaded (no timeline) the craft is whole and the explosion hidden.
        double shownAtRest = 0;
        // Takes the stored opacity, not a sampled one, since this is the look before a timeline
        // runs. A largest value of 255 means at least one picture is fully opaque.
        for (const auto& [name, n] : d.nodes)
            if (!n.picture.empty()) shownAtRest = std::max(shownAtRest, n.opacity);
        EXPECT_EQ(shownAtRest, 255);
        EXPECT_GT(d.difference(0, 8), 1.0);
        for (const auto& [name, n] : d.nodes)
            if (!n.picture.empty()) {
                EXPECT_LT(d.shownOpacity(name, 15), 10) << name << " still shows after the explosion";
            }
    }
}

TEST(AnimatedLayouts, BossesHaveTheAnimationTableRanges) {
    // Layouts that share one set of frame ranges; entries are the numbers in their file names.
    struct Row {
        std::vector<int> entries;
        int entrance, idleStart, idleEnd, deathStart, deathEnd;
    };
    // Each number from 1 to 16 appears once, which the count at the end relies on. The death
    // ranges all last 34 frames, and idle starts where the entrance ends.
    const Row table[] = {
        {{1}, 50, 50, 80, 110, 144},
        {{2, 11}, 50, 50, 130, 130, 164},
        {{3}, 30, 30, 110, 110, 144},
        {{4, 5, 6, 8}, 40, 40, 100, 100, 134},
        {{7, 9, 10, 12, 13, 14, 15}, 50, 50, 110, 110, 144},
        {{16}, 65, 65, 125, 125, 159},
    };
    int seen = 0;
    for (const Row& r : table)
        for (int e : r.entries) {
            ++seen;
            const std::string file = "smallboos_" + std::to_string(e) + ".csb";
            SCOPED_TRACE(file);
            const Doc d = load(file);
            ASSERT_TRUE(d.ok) << d.error;
            expectWellFormed(d);
            ASSERT_GE(d.duration, r.deathEnd);
            EXPECT_GT(d.difference(0, r.entrance), 1.0) << "entrance does not move";
            EXPECT_LT(d.difference(r.idleStart, r.idleEnd), 0.5) << "idle loop jumps";
            // Adds two comparisons, so a loop that is back at its starting look halfway still
            // passes if it has moved by its sixth frame: for 50 to 80, frame 50 is held against 65
            // and against 56.
            EXPECT_GT(d.difference(r.idleStart, (r.idleStart + r.idleEnd) / 2) + d.difference(r.idleStart, r.idleStart + 6), 1.0);
            EXPECT_GT(d.difference(80, 95), 1.0) << "attack range shows nothing";
            // Every volley plays the attack, then the idle loop from its start: no jump between them.
            EXPECT_LT(d.difference(110, r.idleStart), 0.5) << "attack does not hand back to the idle look";
            // What only the death shows (blasts, ring) stays hidden through the attack, even where the
            // death range begins inside it.
            for (const auto& [name, n] : d.nodes) {
                if (n.picture.empty()) continue;
                double inIdle = 0, inDeath = 0, inAttack = 0;
                // The peaks over each range sort out the pictures: below 10 in idle and above 100
                // in death marks one that belongs to the death. Where death starts at frame 100,
                // it overlaps the attack range up to 110, and the picture must stay hidden there
                // too.
                for (int f = r.idleStart; f <= r.idleEnd; ++f) inIdle = std::max(inIdle, d.shownOpacity(name, f));
                for (int f = r.deathStart; f <= r.deathEnd; ++f) inDeath = std::max(inDeath, d.shownOpacity(name, f));
                for (int f = 80; f <= 110; ++f) inAttack = std::max(inAttack, d.shownOpacity(name, f));
                if (inIdle < 10 && inDeath > 100) {
                    EXPECT_LT(inAttack, 10) << name << " shows while the boss attacks";
                }
            }
            // Whole when dying starts, gone when it ends.
            double atStart = 0;
            for (const auto& [name, n] : d.nodes)
                if (!n.picture.empty()) {
                    // One picture above 200 is enough at the start, but each one must be below 10
                    // at the end.
                    atStart = std::max(atStart, d.shownOpacity(name, r.deathStart));
                    EXPECT_LT(d.shownOpacity(name, r.deathEnd), 10) << name << " survives the death range";
                }
            EXPECT_GT(atStart, 200);
        }
    // Guards against a row or number lost from the table.
    EXPECT_EQ(seen, 16);
}
