// A battle mock-up per background: fighter, enemies, every enemy bullet, player fire and gems
// over each of the six backgrounds, to judge readability (build/asset-previews/battle-mockup.png);
// and a sheet of every enemy bullet beside every fighter's fire over each background, to judge
// that no enemy bullet passes for the player's own (build/asset-previews/bullet-sheet.png).
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Noise.h"

#include <functional>
#include <string>

namespace assetgen {

namespace {

// Draws one PNG centred on (cx, cy). A picture that fails to load is skipped without a message,
// and its surface is destroyed either way because cairo returns an error surface rather than null.
void put(cairo_t* cr, const std::string& path, double cx, double cy, double scale, double rot = 0) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rot);
        cairo_scale(cr, scale, scale);
        // Offsetting by half the size puts the picture's middle on the origin, so the rotation and
        // scale set above turn around its centre.
        cairo_set_source_surface(cr, s, -w / 2, -h / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(s);
}

// A sheet of the six battle backgrounds side by side, each column W × H showing its background from
// `top` down; `draw(cr, b)` then draws into column b, in its own coordinates.
bool backgroundSheet(const std::string& root, const std::string& out, int W, int H, double top,
                     const std::function<void(cairo_t*, int)>& draw) {
    Canvas sheet(W * 6, H);
    cairo_t* cr = sheet.cr();
    for (int b = 0; b < 6; ++b) {
        cairo_save(cr);
        cairo_rectangle(cr, b * W, 0, W, H);
        cairo_clip(cr);
        cairo_translate(cr, b * W, 0);
        if (cairo_surface_t* bg = loadAnyPicture(root + "/bg/hxzd_bg" + std::to_string(b + 1) + ".jpg")) {
            cairo_set_source_surface(cr, bg, 0, -top);
            cairo_paint(cr);
            cairo_surface_destroy(bg);
        }
        draw(cr, b);
        cairo_restore(cr);
    }
    return sheet.savePng(out);
}

} // namespace

bool makeMockup(const std::string& root, const std::string& out) {
    return backgroundSheet(root, out, 480, 800, 80, [&](cairo_t* cr, int b) {
        Rng rng(50 + b);
        // enemies at the top, bullets raining down
        put(cr, root + "/enemy/parts/enemy_" + std::to_string(b % 5 + 1) + "_hull.png", 120, 150, 0.45);
        put(cr, root + "/enemy/parts/enemy_" + std::to_string((b + 2) % 5 + 1) + "_hull.png", 360, 130, 0.45);
        for (int n = 1; n <= 16; ++n)
            put(cr, root + "/bullet/enemy/" + std::to_string(n) + ".png", 40 + ((n - 1) % 8) * 57, 260 + ((n - 1) / 8) * 90 + rng.range(-15, 15), 1.0);
        for (int i = 0; i < 4; ++i)
            put(cr, root + "/drop/" + std::string(i == 0 ? "blue" : i == 1 ? "golden" : i == 2 ? "green" : "red") + "/0.png",
                150 + i * 50, 470, 1.0);
        put(cr, root + "/prop/lv_up_action/0.png", 80, 540, 1.0);
        put(cr, root + "/prop/wudi_action/0.png", 400, 540, 1.0);
        const int type = b % 5;
        for (int k = 0; k < 4; ++k)
            put(cr, root + "/bullet/role_" + std::to_string(type + 1) + "_lv_" + std::to_string(b % 4) + ".png", 240, 590 - k * 70, 1.0);
        put(cr, root + "/UI/zjm_jj" + std::to_string(type + 1) + ".png", 240, 690, 0.3);
        put(cr, root + "/role/liaoj_0" + std::to_string(type) + ".png", 170, 700, 1.0);
        put(cr, root + "/role/liaoj_0" + std::to_string(type) + ".png", 310, 700, 1.0);
    });
}

bool makeBulletSheet(const std::string& root, const std::string& out) {
    return backgroundSheet(root, out, 480, 760, 100, [&](cairo_t* cr, int) {
        // the sixteen enemy bullets in two rows, then one row per fighter: its main gun at the
        // first two stages, a wingman's shot (also turned, as wingmen aim) and a missile, each
        // followed by eight enemy bullets again, so every comparison stands side by side
        for (int n = 1; n <= 16; ++n)
            put(cr, root + "/bullet/enemy/" + std::to_string(n) + ".png", 36 + ((n - 1) % 8) * 58, 50 + ((n - 1) / 8) * 70, 1.0);
        for (int t = 0; t < 5; ++t) {
            const double y = 210 + t * 112;
            const std::string base = root + "/bullet/role_" + std::to_string(t + 1);
            put(cr, base + "_lv_0.png", 40, y, 1.0);
            put(cr, base + "_lv_1.png", 100, y, 1.0);
            put(cr, base + "_wm_lv_0.png", 150, y, 1.0);
            put(cr, base + "_wm_lv_0.png", 185, y, 1.0, 0.5);
            put(cr, base + "_sec_lv_0.png", 225, y, 1.0);
            for (int k = 0; k < 8; ++k)
                put(cr, root + "/bullet/enemy/" + std::to_string((t * 3 + k * 2) % 16 + 1) + ".png", 262 + k * 29.5,
                    y + (k % 2 ? 22 : -22), 1.0);
        }
    });
}

} // namespace assetgen
