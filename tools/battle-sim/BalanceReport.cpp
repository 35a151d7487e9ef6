/*
 * Turns a list of battle results into a Markdown table and a PNG chart of averages per stage.
 * writeBalanceReport drives the work: it makes the folder, has balanceByStage group the results,
 * then gives the same averages to the table and to the chart, so the two agree. The chart is a
 * stack of panels described by a constant table, and one shared routine draws them, scaling each
 * to its own highest value. The table is written before the chart, and the first failure ends the
 * work with a message.
 */
#include "tools/battle-sim/BalanceReport.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

constexpr int kWidth = 1200;
// drawPanel keeps 40 of this for the title and the stage numbers, which leaves a plot 150 high.
constexpr int kPanelHeight = 190;
// The left margin holds the scale labels, which start at x 8. The plot between the margins is 1200
// - 90 - 20 = 1090 wide.
constexpr int kLeft = 90, kRight = 20, kTop = 40, kGap = 30;

bool played(const StageBalance& s) { return s.battles > 0; }

// value is called for every stage to find the scale, even where known answers false, so it has to
// cope with a stage without battles.
struct Panel {
    const char* title;
    double (*value)(const StageBalance&);
    bool (*known)(const StageBalance&);   // a stage without a figure leaves a gap in the line
    bool bars;
    double r, g, b;
};

// Clear time is a mean over victories, so it needs one to be known; the other figures need just a
// battle that started. A row added here makes the image taller by itself.
const Panel kPanels[] = {
    {"clear rate (%)", [](const StageBalance& s) { return s.clearRate * 100.0; }, played, true, 0.25, 0.6, 0.3},
    {"clear time (s)", [](const StageBalance& s) { return s.clearSeconds; }, [](const StageBalance& s) { return s.victories > 0; }, false, 0.2, 0.4, 0.8},
    {"hits taken", [](const StageBalance& s) { return s.hits; }, played, false, 0.85, 0.35, 0.2},
    {"score", [](const StageBalance& s) { return s.score; }, played, false, 0.55, 0.3, 0.7},
};

// format must take exactly one double. Text beyond 47 characters is cut off.
std::string number(double value, const char* format)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void drawPanel(cairo_t* cr, const Panel& panel, const std::vector<StageBalance>& stages, double top)
{
    const double plotW = kWidth - kLeft - kRight, plotH = kPanelHeight - 40;
    double top_value = 0;
    for (const StageBalance& s : stages) top_value = std::max(top_value, panel.value(s));
    // With every figure at zero the scale would be zero too, and the division for y below would
    // fail; 1 puts such points on the base line.
    if (top_value <= 0) top_value = 1;
    const double y0 = top + 22, yBase = y0 + plotH;

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, kLeft, top + 14);
    cairo_show_text(cr, panel.title);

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
        // Labels stand at zero, half and full scale: a highest value of 80 gives 0.0, 40.0 and
        // 80.0, while 120 gives 0, 60 and 120.
        const std::string label = number(top_value * i / 2.0, top_value >= 100 ? "%.0f" : "%.1f");
        cairo_move_to(cr, 8, yBase - plotH * i / 2.0 + 4);
        cairo_show_text(cr, label.c_str());
    }

    // Each stage gets an equal slot and is drawn at its middle. With 90 stages a slot is 1090 /
    // 90, about 12.1, so the first lies near x 96. The max keeps an empty list from dividing by
    // zero.
    const double slot = plotW / std::max<std::size_t>(stages.size(), 1);
    cairo_set_source_rgb(cr, panel.r, panel.g, panel.b);
    cairo_set_line_width(cr, 2);
    bool drawing = false;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
        if (!panel.known(stages[i])) {
            // Makes the next known stage start a new stretch of line instead of joining across the
            // gap.
            drawing = false;
            continue;
        }
        // Cairo's y grows downwards, so the height is taken from the base line: 40 on a scale of
        // 80 lies 75 above it.
        const double y = yBase - plotH * panel.value(stages[i]) / top_value;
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
        // The arc leaves the current point on its rim; going back to the centre lets the next line
        // start from the stage's own point.
        cairo_move_to(cr, x, y);
    }
    // Bars were filled one by one, but the lines and dots have gathered in one path that is drawn
    // here.
    if (!panel.bars) cairo_stroke(cr);
    // Every tenth stage named under the axis.
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // Goes by the stage number, not the place in the list, so a list that starts at 5 gets its
        // first label at stage 10.
        if (stages[i].stage % 10 != 0) continue;
        const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
        cairo_move_to(cr, x - 6, yBase + 13);
        cairo_show_text(cr, std::to_string(stages[i].stage).c_str());
    }
}

bool writeChart(const std::vector<StageBalance>& stages, const std::string& title, const std::string& path)
{
    // Four panels give 40 + 4 * (190 + 30) = 920 pixels.
    const int height = kTop + static_cast<int>(std::size(kPanels)) * (kPanelHeight + kGap);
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
    for (const Panel& panel : kPanels) {
        drawPanel(cr, panel, stages, top);
        top += kPanelHeight + kGap;
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // Cairo and fontconfig keep their font caches for the life of the process; the chart is
    // drawn once, so hand them back and a leak checker sees only what is ours.
    cairo_debug_reset_static_data();
    FcFini();
    return ok;
}

std::string craftLineOf(const std::vector<BattleResult>& results)
{
    // The first battle that started speaks for the whole report, so the line fits only results
    // that share one craft.
    for (const BattleResult& r : results) {
        if (!r.started()) continue;
        const CraftSheet& c = r.craft;
        return "fighter " + std::to_string(c.type) + ", level " + std::to_string(c.level) + ", star " +
               std::to_string(c.star) + ", life " + std::to_string(c.life) + ", armour " + std::to_string(c.armour) +
               ", attack " + std::to_string(c.mainAttack) + "/" + std::to_string(c.secondaryAttack) + "/" +
               std::to_string(c.wingmenAttack);
    }
    return "no battle started";
}

} // namespace

std::vector<StageBalance> balanceByStage(const std::vector<BattleResult>& results)
{
    std::map<int, StageBalance> byStage;
    std::map<int, double> clearTotal;
    for (const BattleResult& r : results) {
        // The entry is made before the started check, so a stage whose battles all failed to start
        // still gets a row, with zero battles.
        StageBalance& s = byStage[r.plan.stage];
        s.stage = r.plan.stage;
        if (!r.started()) continue;
        ++s.battles;
        // hits and score hold sums during this loop and become means in the next one.
        s.hits += r.tally.hits;
        s.score += r.score;
        if (r.result == "victory") {
            ++s.victories;
            clearTotal[r.plan.stage] += r.seconds();
        }
    }
    std::vector<StageBalance> out;
    for (auto& [stage, s] : byStage) {
        if (s.battles > 0) {
            s.clearRate = static_cast<double>(s.victories) / s.battles;
            s.hits /= s.battles;
            s.score /= s.battles;
        }
        // Divides by victories, not battles: wins of 60 s and 80 s plus one defeat give 70 s.
        if (s.victories > 0) s.clearSeconds = clearTotal[stage] / s.victories;
        out.push_back(s);
    }
    return out;
}

std::string balanceTable(const std::vector<StageBalance>& stages, const std::string& craftLine)
{
    std::string md = "# Balance by stage\n\nCraft: " + craftLine + ".\n\n";
    md += "| stage | battles | clear rate | clear time (s) | hits taken | score |\n";
    md += "| ---: | ---: | ---: | ---: | ---: | ---: |\n";
    for (const StageBalance& s : stages) {
        md += "| " + std::to_string(s.stage) + " | " + std::to_string(s.battles) + " | " +
              number(s.clearRate * 100.0, "%.0f %%") + " | " +
              (s.victories > 0 ? number(s.clearSeconds, "%.1f") : std::string("-")) + " | " +
              number(s.hits, "%.1f") + " | " + number(s.score, "%.0f") + " |\n";
    }
    return md;
}

bool writeBalanceReport(const std::vector<BattleResult>& results, const std::string& folder, std::string& error)
{
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot make the report folder " + folder + ": " + made.message();
        return false;
    }
    const std::vector<StageBalance> stages = balanceByStage(results);
    const std::string craft = craftLineOf(results);
    const std::string table = folder + "/balance.md";
    std::ofstream out(table, std::ios::binary);
    out << balanceTable(stages, craft) << "\n![balance chart](balance.png)\n";
    // Closing flushes what is still buffered, so the check below also catches a write that fails
    // at the very end.
    out.close();
    if (!out) {
        error = "cannot write " + table;
        return false;
    }
    const std::string chart = folder + "/balance.png";
    if (!writeChart(stages, "Balance by stage: " + craft, chart)) {
        error = "cannot write " + chart;
        return false;
    }
    return true;
}
