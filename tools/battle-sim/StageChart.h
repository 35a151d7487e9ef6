#pragma once

#include <limits>
#include <string>
#include <vector>

// A figure per stage for one panel of a chart; kNoFigure leaves a gap.
constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();
struct ChartPanel {
    std::string title;
    std::vector<double> values;   // one per stage shown, in the order of the stage numbers
    bool bars = false;            // bars, else a line with a dot at each figure
    double r = 0.2, g = 0.4, b = 0.8;
};

// Draws the panels one under the other over the stages `stages` (every tenth named under the
// axis) into the PNG file `path`. Answers false when it cannot be written.
bool writeStageChart(const std::string& title, const std::vector<int>& stages, const std::vector<ChartPanel>& panels,
                     const std::string& path);
