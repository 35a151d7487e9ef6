#pragma once

#include "game/sim/BattleRunner.h"

#include <string>
#include <vector>

// One stage's figures over its battles.
struct StageBalance {
    int stage = 0;
    int battles = 0;     // that started
    int victories = 0;
    double clearRate = 0.0;      // victories / battles, 0-1
    double clearSeconds = 0.0;   // mean over the victories (0 with none)
    double hits = 0.0;           // mean over the battles
    double score = 0.0;          // mean over the battles
};

// The results grouped by stage, in stage order.
std::vector<StageBalance> balanceByStage(const std::vector<BattleResult>& results);

// The balance table as Markdown, one row per stage.
std::string balanceTable(const std::vector<StageBalance>& stages, const std::string& craftLine);

// Writes DIR/balance.md and the chart DIR/balance.png (four panels: clear rate, clear time, hits
// taken, score per stage). Creates DIR. Answers false with `error` set when a file cannot be written.
bool writeBalanceReport(const std::vector<BattleResult>& results, const std::string& folder, std::string& error);
