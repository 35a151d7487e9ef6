/*
 * Draws a stack of panels, one figure per stage across each, into an image in memory and saves it
 * as a PNG. writeStageChart() sizes the picture by the number of panels, paints the title and
 * calls drawPanel() with a top edge that moves down panel by panel. A panel is scaled by its own
 * highest value, so heights cannot be compared between panels.
 */
#include "tools/battle-sim/StageChart.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 1200;
// A panel's 190 pixels hold the title, a plot 150 high that starts 22 below the top, and the stage
// numbers 13 below the plot.
constexpr int kPanelHeight = 190;
constexpr int kLeft = 90, kRight = 20, kTop = 40, kGap = 30;

std::string number(double value, const char* format)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void drawPanel(cairo_t* cr, const ChartPanel& panel, const std::vector<int>& stages, double top)
{
    const double plotW = kWidth - kLeft - kRight, plotH = kPanelHeight - 40;
    double top_value = 0;
    for (double v : panel.values)
        if (std::isfinite(v)) top_value = std::max(top_value, v);
    // With zeros or gaps alone there is no highest value, and the division that scales the points
    // needs one above 0.
    if (top_value <= 0) top_value = 1;
    const double y0 = top + 22, yBase = y0 + plotH;

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, kLeft, top + 14);
    cairo_show_text(cr, panel.title.c_str());

    // Frame, a mid line and the scale.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, kLeft, y0 + plotH / 2);
    cairo_line_to(cr, kLeft + plotW, y0 + plotH / 2);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_rectangle(cr, kLeft, y0, plotW, plotH);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (int i = 0; i <= 2; ++i) {
        // A highest value of 80 gives the labels 0.0, 40.0 and 80.0; from 100 on the decimal is
        // dropped.
        const std::string label = number(top_value * i / 2.0, top_value >= 100 ? "%.0f" : "%.1f");
        cairo_move_to(cr, 8, yBase - plotH * i / 2.0 + 4);
        cairo_show_text(cr, label.c_str());
    }

    const std::size_t count = std::min(stages.size(), panel.values.size());
    // Ninety stages share 1090 pixels, about 12 each. The lower bound of 1 avoids a division by
    // zero with no stages.
    const double slot = plotW / std::max<std::size_t>(stages.size(), 1);
    cairo_set_source_rgb(cr, panel.r, panel.g, panel.b);
    cairo_set_line_width(cr, 2);
    bool drawing = false;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
        if (!std::isfinite(panel.values[i])) {
            // The next figure then starts a new piece of line, so the gap is not bridged.
            drawing = false;
            continue;
        }
        // Cairo's y grows downwards, hence the subtraction from the base line.
        const double y = yBase - plotH * panel.values[i] / top_value;
        if (panel.bars) {
            cairo_rectangle(cr, x - slot * 0.35, y, slot * 0.7, yBase - y);
            cairo_fill(cr);
            continue;
        }
        if (drawing) {
            cairo_line_to(cr, x, y);
        } else {
            cairo_move_to(cr, x, y);
            drawing = true;
        }
        // A lone point still shows as a dot.
        cairo_arc(cr, x, y, 2.0, 0, 6.2832);
        // The arc leaves the current point on its rim; this puts it back at the centre, where the
        // next segment has to start.
        cairo_move_to(cr, x, y);
    }
    // The line and its dots were gathered as one path and are stroked together, while bars were
    // filled one by one.
    if (!panel.bars) cairo_stroke(cr);
    // Every tenth stage named under the axis.
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (stages[i] % 10 != 0) continue;
        const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
        cairo_move_to(cr, x - 6, yBase + 13);
        cairo_show_text(cr, std::to_string(stages[i]).c_str());
    }
}

} // namespace

bool writeStageChart(const std::string& title, const std::vector<int>& stages, const std::vector<ChartPanel>& panels,
                     const std::string& path)
{
    // Four panels give 40 + 4 * 220 = 920 pixels.
    const int height = kTop + static_cast<int>(panels.size()) * (kPanelHeight + kGap);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, kLeft, 24);
    cairo_show_text(cr, title.c_str());
    double top = kTop;
    for (const ChartPanel& panel : panels) {
        drawPanel(cr, panel, stages, top);
        top += kPanelHeight + kGap;
    }
    cairo_destroy(cr);
    // Errors are looked for here alone: cairo ignores drawing on a surface or context that has
    // failed, and the write then reports that failure.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // Cairo and fontconfig keep their font caches for the life of the process; the chart is
    // drawn once, so hand them back and a leak checker sees only what is ours.
    cairo_debug_reset_static_data();
    // This follows the cairo reset because cairo's font caches hold fontconfig objects. The reset
    // itself needs the context and the surface destroyed first.
    FcFini();
    return ok;
}
