#pragma once

#include "tools/career-sim/Career.h"

#include <string>
#include <vector>

// A career as one line of text and back, for careers played in other processes.
std::string packCareer(const CareerResult& career);
bool unpackCareer(const std::string& line, CareerResult& career);

// The nearest-rank percentile (0-100) of the values; -1 for none.
double percentile(std::vector<double> values, double p);

// The stages whose median tries are far above the median over all stages played: the walls.
std::vector<int> findWalls(const std::vector<CareerResult>& careers);

// Writes DIR/career.md (the figures over the careers, with their 10th, 50th and 90th percentiles)
// and DIR/career.png (per stage: the day of the first clear, the tries, the hits to die, the
// boss's life). Creates DIR.
bool writeCareerReport(const std::vector<CareerResult>& careers, const std::string& title, const std::string& folder,
                       std::string& error);
