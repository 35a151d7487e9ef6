/*
 * Condenses the results of many battles into one set of figures per stage and writes them as a
 * Markdown table and a chart. balanceByStage() sums and averages the results, and both the table
 * and the chart are made from that one list, so they show the same figures. writeBalanceReport()
 * drives the whole and stops at the first failure; the table is written before the chart, so a
 * failed chart leaves the table in the folder.
 */
#include "tools/battle-sim/BalanceReport.h"

#include "tools/battle-sim/StageChart.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// With no battle started the means are still 0, which would read as a real figure; the chart asks
// this first and leaves a gap instead.
bool played(const StageBalance& s) { return s.battles > 0; }

std::string number(double value, const char* format)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct Panel {
    const char* title;
    double (*value)(const StageBalance&);
    bool (*known)(const StageBalance&);   // a stage without a figure leaves a gap in the line
    bool bars;
    double r, g, b;
};

// The order here is the order of the panels from top to bottom. Clear time has its own test
// because its mean is over victories: a stage played five times and lost five times has a clear
// rate of 0 but no clear time.
const Panel kPanels[] = {
    {"clear rate (%)", [](const StageBalance& s) { return s.clearRate * 100.0; }, played, true, 0.25, 0.6, 0.3},
    {"clear time (s)", [](const StageBalance& s) { return s.clearSeconds; }, [](const StageBalance& s) { return s.victories > 0; }, false, 0.2, 0.4, 0.8},
    {"hits taken", [](const StageBalance& s) { return s.hits; }, played, false, 0.85, 0.35, 0.2},
    {"score", [](const StageBalance& s) { return s.score; }, played, false, 0.55, 0.3, 0.7},
};

bool writeChart(const std::vector<StageBalance>& stages, const std::string& title, const std::string& path)
{
    std::vector<int> numbers;
    for (const StageBalance& s : stages) numbers.push_back(s.stage);
    std::vector<ChartPanel> panels;
    for (const Panel& panel : kPanels) {
        ChartPanel shown{panel.title, {}, panel.bars, panel.r, panel.g, panel.b};
        // A missing figure still takes its place in the list, so that values[i] keeps belonging to
        // numbers[i].
        for (const StageBalance& s : stages) shown.values.push_back(panel.known(s) ? panel.value(s) : kNoFigure);
        panels.push_back(std::move(shown));
    }
    return writeStageChart(title, numbers, panels, path);
}

std::string craftLineOf(const std::vector<BattleResult>& results)
{
    // The first battle that started speaks for the whole report; the crafts of the later ones are
    // not compared with it.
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
        // The entry is made before the test for a started battle, so a stage whose battles all
        // failed to start still gets a row, with 0 battles.
        StageBalance& s = byStage[r.plan.stage];
        s.stage = r.plan.stage;
        if (!r.started()) continue;
        ++s.battles;
        // Until the loop below divides them, hits and score hold sums, not means.
        s.hits += r.tally.hits;
        s.score += r.score;
        if (r.result == "victory") {
            ++s.victories;
            clearTotal[r.plan.stage] += r.seconds();
        }
    }
    std::vector<StageBalance> out;
    for (auto& [stage, s] : byStage) {
        // Three battles with wins of 60 s and 80 s and one loss give a clear rate of 2/3 and a
        // clear time of 70 s. The cast matters: both counts are integers, and 2 / 3 would be 0.
        if (s.battles > 0) {
            s.clearRate = static_cast<double>(s.victories) / s.battles;
            s.hits /= s.battles;
            s.score /= s.battles;
        }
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
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (made) {
        error = "cannot make the report folder " + folder + ": " + made.message();
        return false;
    }
    const std::vector<StageBalance> stages = balanceByStage(results);
    const std::string craft = craftLineOf(results);
    const std::string table = folder + "/balance.md";
    std::ofstream out(table, std::ios::binary);
    out << balanceTable(stages, craft) << "\n![balance chart](balance.png)\n";
    // Closing writes out what is still buffered, so the test that follows also catches a disk that
    // filled up at the end.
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
