// The fighters' animated layouts: role_1..5 (battle craft) and zjm_jj1..5 (menu carousel).
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Mech.h"
#include "tools/assetgen/Parts.h"
#include "tools/assetgen/Preview.h"

#include <string>

namespace assetgen {

namespace {

// Cuts every part of fighter `type` and returns the craft's node tree (children of the root).
std::vector<LNode> mechParts(const std::string& root, int type) {
    // Types count from 0 but file names from 1, so type 0 gives role/parts/role_1_.
    const std::string base = "role/parts/role_" + std::to_string(type + 1) + "_";
    // Draws one part on a fresh board and cuts it out around its pivot. mechPivot supplies the
    // same point that drawMechPart uses to place the flame and the core, so drawing and node
    // agree.
    auto cut = [&](MechPart part, const std::string& name) {
        Board b(220);
        drawMechPart(b.canvas.cr(), type, part);
        double px, py;
        mechPivot(type, part, px, py);
        return cutPart(b, root, base + name + ".png", name, px, py);
    };
    std::vector<LNode> parts;
    LNode aura = cut(MechPart::Aura, "aura");
    aura.additive = true;
    // Hidden until a track raises it. Both layouts animate the aura's opacity.
    aura.opacity = 0;
    parts.push_back(aura);
    LNode wings = cut(MechPart::MaxWings, "maxwings");
    wings.additive = true;
    // The menu layout has no track for these wings, so this value keeps them hidden there, while
    // the battle layout shows them from frame 35 on.
    wings.opacity = 0;
    parts.push_back(wings);
    LNode flame = cut(MechPart::Thrust, "thrust");
    flame.additive = true;
    // The flame is cut once and both nodes share the picture. The offset of 12 matches the nozzle
    // centres in the back part; y stays at the nozzle's lower edge.
    for (int side : {-1, 1}) {
        LNode f = flame;
        f.name = side < 0 ? "thrust_l" : "thrust_r";
        f.x = side * 12;
        parts.push_back(f);
    }
    parts.push_back(cut(MechPart::Back, "back"));
    parts.push_back(cut(MechPart::ArmLeft, "arm_l"));
    parts.push_back(cut(MechPart::ArmRight, "arm_r"));
    parts.push_back(cut(MechPart::Body, "body"));
    // The core comes last in the list, as in drawMech, where its glow is painted over the body.
    LNode core = cut(MechPart::Core, "core");
    core.additive = true;
    parts.push_back(core);
    return parts;
}

// An invisible area centred on its parent's origin. The anchor is the lower left corner, so a 16
// by 16 box sits at (-8, -8) and reaches to (8, 8).
LNode box(const std::string& name, double w, double h) {
    LNode n;
    n.name = name;
    n.w = w;
    n.h = h;
    n.ax = n.ay = 0;
    n.x = -w / 2;
    n.y = -h / 2;
    return n;
}

// Works on its own copy of the parts, so the menu layout still gets them unchanged. The finished
// document is returned for the line-up picture.
LayoutDoc roleLayout(const std::string& root, int type, const std::vector<LNode>& parts) {
    LayoutDoc d;
    d.root.name = "root";
    d.root.ax = d.root.ay = 0;
    d.root.children = parts;
    // Enemy bullets hurt only at the cockpit; pick-ups and touches use the whole craft.
    d.root.children.push_back(box("danmu", 16, 16));
    d.root.children.push_back(box("huoqu", 110, 110));
    d.duration = 50;
    // Idle, powered and maximum begin and end on equal values in every track, so they can repeat
    // without a jump; the flame scale, for instance, is (1.1, 1.4) at both 25 and 35. Keep this
    // when editing keys. The gaps 10 to 15 and 35 to 40 lie between the named states.
    d.ranges = {{"idle", 0, 10}, {"powerUp", 15, 25}, {"powered", 25, 35}, {"maximum", 40, 50}};
    const double armOut = 8, armMax = 14;
    // idle 0-10: thruster flicker, core breath
    key(d, "thrust_l", "scale", {{0, 1, 1}, {5, 0.9, 1.25}, {10, 1, 1}, {15, 1, 1}, {20, 1.2, 1.7}, {25, 1.1, 1.4},
                                 {30, 1.1, 1.65}, {35, 1.1, 1.4}, {40, 1.3, 1.8}, {45, 1.35, 2.2}, {50, 1.3, 1.8}});
    // Same keys as the left flame, so that both beat together; change them as a pair.
    key(d, "thrust_r", "scale", {{0, 1, 1}, {5, 0.9, 1.25}, {10, 1, 1}, {15, 1, 1}, {20, 1.2, 1.7}, {25, 1.1, 1.4},
                                 {30, 1.1, 1.65}, {35, 1.1, 1.4}, {40, 1.3, 1.8}, {45, 1.35, 2.2}, {50, 1.3, 1.8}});
    key(d, "core", "opacity", {{0, 190}, {5, 255}, {10, 190}, {25, 255}, {40, 255}});
    key(d, "core", "scale", {{0, 1, 1}, {10, 1, 1}, {15, 1, 1}, {20, 2, 2}, {25, 1.3, 1.3}, {30, 1.5, 1.5},
                             {35, 1.3, 1.3}, {40, 1.7, 1.7}, {45, 2.1, 2.1}, {50, 1.7, 1.7}});
    // power-up 15-25: the aura flares and settles, the arms open
    key(d, "aura", "opacity", {{0, 0}, {10, 0}, {15, 0}, {19, 255}, {25, 150}, {30, 215}, {35, 150}, {40, 255},
                               {45, 200}, {50, 255}});
    key(d, "aura", "scale", {{0, 0.5, 0.5}, {15, 0.5, 0.5}, {19, 1.2, 1.2}, {25, 1, 1}, {30, 1.06, 1.06},
                             {35, 1, 1}, {40, 1.15, 1.15}, {45, 1.25, 1.25}, {50, 1.15, 1.15}});
    // The arms overshoot to 12 at frame 20 before resting at 8, then swing between 14 and 11 in
    // the maximum range. The right arm below uses the same angles with the opposite sign.
    key(d, "arm_l", "rotation", {{0, 0}, {15, 0}, {20, -armOut - 4}, {25, -armOut}, {35, -armOut}, {40, -armMax},
                                 {45, -armMax + 3}, {50, -armMax}});
    key(d, "arm_r", "rotation", {{0, 0}, {15, 0}, {20, armOut + 4}, {25, armOut}, {35, armOut}, {40, armMax},
                                 {45, armMax - 3}, {50, armMax}});
    // maximum 40-50: energy wings
    key(d, "maxwings", "opacity", {{0, 0}, {35, 0}, {40, 255}, {45, 190}, {50, 255}});
    key(d, "maxwings", "scale", {{0, 0.8, 0.8}, {35, 0.8, 0.8}, {40, 1, 1}, {45, 1.08, 1.08}, {50, 1, 1}});
    writeLayout(d, root + "/role_" + std::to_string(type + 1) + ".csb");
    // Previews are drawn only when a preview folder is set; the layout file is written either way.
    if (!previewDir().empty())
        writePreview(d, root, {0, 5, 18, 25, 30, 42, 45}, previewDir() + "/role_" + std::to_string(type + 1) + ".png", 200, 1.2);
    return d;
}

// Nests the parts in a scaled craft node, so the hover moves them together and leaves the sized
// root still. The craft has to be in the tree before giveBody, which looks up the solid parts by
// name.
void menuLayout(const std::string& root, int type, const std::vector<LNode>& parts) {
    LayoutDoc d;
    d.root.name = "root";
    d.root.ax = d.root.ay = 0;
    LNode craft;
    craft.name = "craft";
    craft.ax = craft.ay = 0;
    // The same factor goes to giveBody, because the parts are measured in the unscaled coordinates
    // inside this node. Aura and energy wings are not among the solid parts, so their glow does
    // not enlarge the box.
    craft.sx = craft.sy = 1.6;
    craft.children = parts;
    d.root.children.push_back(craft);
    // The menu stands the craft on the carousel's floor by half its box height, and the carousel
    // clips, so the box reaches down to the thruster flames.
    giveBody(d, "centre", {"back", "arm_l", "arm_r", "body", "thrust_l", "thrust_r"}, craft.sx);
    d.duration = 50;
    d.ranges = {{"loop", 0, 50}};
    // a slow hover with the craft shown powered up
    key(d, "craft", "position", {{0, 0, 0}, {25, 0, 8}, {50, 0, 0}});
    // Every track of this layout has equal values at frames 0 and 50, which closes the loop.
    key(d, "aura", "opacity", {{0, 110}, {25, 190}, {50, 110}});
    key(d, "aura", "scale", {{0, 1, 1}, {25, 1.08, 1.08}, {50, 1, 1}});
    for (const char* t : {"thrust_l", "thrust_r"})
        key(d, t, "scale", {{0, 1, 1.2}, {6, 1, 1.5}, {12, 1, 1.15}, {19, 1, 1.55}, {25, 1, 1.2}, {31, 1, 1.5},
                            {37, 1, 1.15}, {44, 1, 1.55}, {50, 1, 1.2}});
    key(d, "core", "scale", {{0, 1.2, 1.2}, {25, 1.6, 1.6}, {50, 1.2, 1.2}});
    key(d, "arm_l", "rotation", {{0, 0}, {25, -4}, {50, 0}});
    key(d, "arm_r", "rotation", {{0, 0}, {25, 4}, {50, 0}});
    writeLayout(d, root + "/zjm_jj" + std::to_string(type + 1) + ".csb");
    if (!previewDir().empty())
        writePreview(d, root, {0, 12, 25, 37}, previewDir() + "/zjm_jj" + std::to_string(type + 1) + ".png", 300, 1.0);
}

} // namespace

// Cuts the parts once per fighter and uses them for both of its layouts, so battle and menu craft
// share the same pictures.
void makeMechLayouts(const std::string& root) {
    std::vector<LayoutDoc> docs;
    for (int t = 0; t < 5; ++t) {
        const std::vector<LNode> parts = mechParts(root, t);
        docs.push_back(roleLayout(root, t, parts));
        menuLayout(root, t, parts);
    }
    if (!previewDir().empty()) {
        // The entries point into docs, so they are collected after the vector has stopped growing;
        // an earlier push_back could move the documents and leave the pointers dangling.
        std::vector<LineupEntry> e;
        // The frames show idle, powered and maximum. With the frame in the outer loop, the five
        // fighters of one state follow each other.
        for (int f : {0, 30, 45})
            for (int t = 0; t < 5; ++t) e.push_back({&docs[t], f, "role_" + std::to_string(t + 1) + " @" + std::to_string(f)});
        writeLineup(e, root, previewDir() + "/lineup_fighters.png", 220, 1.4, 5);
    }
}

} // namespace assetgen
