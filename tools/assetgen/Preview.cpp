/*
 * Draws layouts with cairo alone, each frozen at one frame, into a grid of labelled cells.
 * writePreview() turns one layout and its frames into lineup entries; writeLineup() sets up each
 * cell and has a Renderer walk the node tree, which samples the tracks for every node. Layout
 * space has y up while cairo has y down, so each cell is flipped once and each picture is flipped
 * back.
 */
#include "tools/assetgen/Preview.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace assetgen {

namespace {

// A node's values at one frame: they start as the layout's own and are replaced where a track has
// keys.
struct State {
    double x, y, sx, sy, rot, opacity;
    bool visible;
};

// Needs at least one key, sorted by frame. Outside the keyed span the nearest end key holds.
// Between keys the value is linear: 100 at frame 0 and 200 at frame 10 give 140 at frame 4.
// `second` picks `b`, the y of position and scale.
double sampleKeys(const Track& t, int frame, bool second) {
    auto v = [&](const Key& k) { return second ? k.b : k.a; };
    if (frame <= t.keys.front().frame) return v(t.keys.front());
    if (frame >= t.keys.back().frame) return v(t.keys.back());
    for (size_t i = 1; i < t.keys.size(); ++i)
        if (frame <= t.keys[i].frame) {
            const Key& a = t.keys[i - 1];
            const Key& b = t.keys[i];
            // Visibility steps instead of blending: between two keys the earlier value holds.
            if (t.property == "visible") return v(a);
            // The divisor is above zero for sorted keys, since the earlier key lies before `frame`
            // and this one does not.
            return v(a) + (v(b) - v(a)) * (frame - a.frame) / double(b.frame - a.frame);
        }
    return v(t.keys.back());
}

// Keeps a reference to the layout, which must outlive it, and owns the loaded surfaces until it is
// destroyed.
class Renderer {
public:
    Renderer(const LayoutDoc& d, const std::string& root) : _doc(d), _root(root) {}
    ~Renderer() {
        // Pictures that failed to load are stored as null, which cairo_surface_destroy ignores.
        for (auto& [k, s] : _pictures) cairo_surface_destroy(s);
    }

    // Tracks match by name, so nodes sharing a name move together. Opacity multiplies down the
    // tree: 51 under a parent at 1.0 gives 0.2, and a child at 127.5 then gets 0.1.
    void draw(cairo_t* cr, const LNode& n, int frame, double parentOpacity) {
        State s{n.x, n.y, n.sx, n.sy, n.rot, n.opacity, n.visible};
        for (const Track& t : _doc.tracks) {
            if (t.node != n.name || t.keys.empty()) continue;
            if (t.property == "position") { s.x = sampleKeys(t, frame, false); s.y = sampleKeys(t, frame, true); }
            else if (t.property == "scale") { s.sx = sampleKeys(t, frame, false); s.sy = sampleKeys(t, frame, true); }
            else if (t.property == "rotation") s.rot = sampleKeys(t, frame, false);
            else if (t.property == "opacity") s.opacity = sampleKeys(t, frame, false);
            else if (t.property == "visible") s.visible = sampleKeys(t, frame, false) != 0;
        }
        // Leaving here hides the children as well.
        if (!s.visible) return;
        const double opacity = parentOpacity * s.opacity / 255.0;
        cairo_save(cr);
        // y-up layout space: clockwise rotation is a negative angle here
        cairo_translate(cr, s.x, s.y);
        cairo_rotate(cr, -s.rot * M_PI / 180);
        cairo_scale(cr, s.sx, s.sy);
        if (!n.image.empty()) {
            cairo_surface_t* pic = picture(n.image);
            if (pic) {
                const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
                cairo_save(cr);
                cairo_translate(cr, -n.ax * w, -n.ay * h);
                // Moves to the picture's top edge and flips y, so that row 0 of a 40 px high
                // picture lies at 40 above its bottom edge and it appears upright.
                cairo_translate(cr, 0, h);
                cairo_scale(cr, 1, -1);
                cairo_set_operator(cr, n.additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_paint_with_alpha(cr, opacity);
                cairo_restore(cr);
            }
        }
        // A sized plain node places its children from the corner of its box, as the engine does.
        if (n.image.empty()) cairo_translate(cr, -n.ax * n.w, -n.ay * n.h);
        // Children come after the node's own picture, so they lie over it, later ones on top.
        for (const LNode& c : n.children) draw(cr, c, frame, opacity);
        cairo_restore(cr);
    }

private:
    cairo_surface_t* picture(const std::string& rel) {
        auto it = _pictures.find(rel);
        if (it != _pictures.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((_root + "/" + rel).c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            s = nullptr;
        }
        // A failure is remembered too, so a missing file is tried once per Renderer.
        _pictures[rel] = s;
        return s;
    }

    const LayoutDoc& _doc;
    std::string _root;
    std::map<std::string, cairo_surface_t*> _pictures;
};

} // namespace

std::string previewDir() {
    const char* env = std::getenv("NG_ASSET_PREVIEWS");
    return env ? env : "";
}

void writeLineup(const std::vector<LineupEntry>& entries, const std::string& assetRoot, const std::string& out,
                 int cell, double scale, int perRow) {
    // Rounds up: 7 entries at 3 per row make 3 rows. `perRow` must be at least 1.
    const int rows = int((entries.size() + perRow - 1) / perRow);
    const int cols = std::min(perRow, int(entries.size()));
    // Each row has 20 px below its cells for the labels.
    Canvas c(cell * cols, (cell + 20) * rows);
    cairo_t* cr = c.cr();
    c.source(hex(0x0b1226));
    cairo_paint(cr);
    TextStyle st;
    st.size = 12;
    st.outlineWidth = 0;
    st.fill = st.fill2 = hex(0xb8c4e0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const double x0 = double(i % perRow) * cell, y0 = double(i / perRow) * (cell + 20);
        Renderer r(*entries[i].doc, assetRoot);
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, cell, cell);
        cairo_clip(cr);
        cairo_translate(cr, x0 + cell / 2.0, y0 + cell / 2.0);
        // The negative y scale gives the y-up space that Renderer::draw() expects.
        cairo_scale(cr, scale, -scale);
        // the middle of the layout's box at the cell's centre (its origin, for a box anchored there)
        const LNode& top = entries[i].doc->root;
        // A 200 high box anchored at 0.75 has its middle 50 below the origin, so it is moved up by
        // 50.
        cairo_translate(cr, (top.ax - 0.5) * top.w, (top.ay - 0.5) * top.h);
        r.draw(cr, entries[i].doc->root, entries[i].frame, 1.0);
        cairo_restore(cr);
        // Drawn after the restore, because the cell's clip would cut the label off.
        drawTextCentered(c, entries[i].label, x0 + cell / 2.0, y0 + cell + 10, st);
    }
    c.savePng(out);
}

void writePreview(const LayoutDoc& doc, const std::string& assetRoot, const std::vector<int>& frames,
                  const std::string& out, int cell, double scale) {
    std::vector<LineupEntry> e;
    for (int f : frames) e.push_back({&doc, f, "frame " + std::to_string(f)});
    // One row holds all frames, as `perRow` equals their number.
    writeLineup(e, assetRoot, out, cell, scale, int(frames.size()));
}

} // namespace assetgen
