/*
 * Turns a set of simulated careers into a Markdown report with a chart, and converts one career to
 * and from a single line of text. Packing and unpacking are a mirrored pair: both walk the same
 * fields in the same order with no labels, so a change to one needs the same change in the other.
 * The report gathers one list of values per figure, reduces it with the percentile function, and
 * prints it through small formatters. A negative number stands for "no figure" all the way from
 * the records through the percentiles to the printed dash.
 */
#include "tools/career-sim/CareerReport.h"

#include "tools/battle-sim/StageChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

constexpr int kStages = GameConfigData::kLevelCount;
// The product is compared with >=, so at a typical median of 1 try a stage becomes a wall at a
// median of 5.
constexpr double kWallFactor = 5.0;   // a wall takes this many times the median tries, or more
// Zero-based stage indexes, printed as number and index, so 9 shows as "10 (9)". Each must stay
// below kStages because it indexes a career's stages without a check.
constexpr int kMilestones[] = {9, 29, 59, 89};

// A negative value prints as a dash, which covers both the -1 of an empty percentile and the -1
// defaults in the records. A figure that can really be negative must lose its sign before it comes
// here.
std::string fixed(double value, const char* format = "%.1f")
{
    if (value < 0) return "-";
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string trio(std::vector<double> values, const char* format = "%.1f")
{
    // Still three cells when there is nothing to show, so the table row keeps its number of
    // columns.
    if (values.empty()) return "- | - | -";
    return fixed(percentile(values, 10), format) + " | " + fixed(percentile(values, 50), format) + " | " +
           fixed(percentile(values, 90), format);
}

double median(const std::vector<double>& values) { return percentile(values, 50); }

// A text without spaces for the packed line (sources are plain words with spaces).
std::string word(std::string text)
{
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}
// Each underscore becomes a space, including one that was in the text before packing, so names
// that must survive the round trip have to do without underscores.
std::string unword(std::string text)
{
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// A stage's first clears over the careers that cleared it, one value per career in each list.
struct FirstClears {
    std::vector<double> battles, hours, days, tries, losses, seconds;
};

// Careers that never cleared the stage are left out of all six lists, so the lists have equal
// lengths and the size of any one is the number of careers that cleared it.
FirstClears firstClearsOf(const std::vector<CareerResult>& careers, int stage)
{
    FirstClears f;
    for (const CareerResult& c : careers) {
        const StageRecord& r = c.stages[stage];
        if (r.firstClearBattle < 0) continue;
        f.battles.push_back(r.firstClearBattle);
        f.hours.push_back(r.firstClearHours);
        f.days.push_back(r.firstClearDay);
        f.tries.push_back(r.tries);
        f.losses.push_back(r.losses);
        f.seconds.push_back(r.clearSeconds);
    }
    return f;
}

} // namespace

// Nearest-rank percentile: the result is always one of the given values, never an average of two.
// With four values, p 50 gives rank ceil(2.0) = 2, the second smallest, and p 10 gives ceil(0.4) =
// 1, the smallest. The list is taken by value because it is sorted here. An empty list gives -1.
double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    // The clamp keeps the rank between 1 and the size before it becomes a zero-based index;
    // without it p 0 would give rank 0 and wrap below the first element.
    const std::size_t at = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[at];
}

// Of the plan only the seed is written, so the strategy, day model and the rest must come from
// elsewhere after unpacking.
std::string packCareer(const CareerResult& c)
{
    std::ostringstream out;
    // Seventeen significant digits are enough for a double to read back as exactly the same value.
    out.precision(17);
    // An empty text is written as "-", because the reader skips whitespace and would otherwise
    // take the next field in its place. The stop reason is not passed through word(), so it has to
    // be a single word.
    out << c.plan.seed << ' ' << c.battles << ' ' << c.days << ' ' << c.hours << ' ' << c.lastCleared << ' '
        << (c.stopped.empty() ? "-" : c.stopped) << ' ' << c.experienceWasted << ' ' << c.staminaLostAtCap << ' '
        << c.staminaLow << ' ' << c.staminaHigh << ' ' << c.staminaInRange << ' ' << word(c.error.empty() ? "-" : c.error);
    // No count precedes the stages: the reader relies on the same kLevelCount as the writer.
    for (const StageRecord& s : c.stages)
        out << ' ' << s.tries << ' ' << s.losses << ' ' << s.firstClearBattle << ' ' << s.firstClearHours << ' '
            << s.firstClearDay << ' ' << s.clearSeconds << ' ' << s.hitsToDie << ' ' << s.bossLife << ' ' << s.craftPower;
    // The ledger, each flow map and the upgrades vary in length, so each is preceded by its count.
    out << ' ' << c.ledger.size();
    for (const DayLedger& d : c.ledger)
        for (int k = 0; k < kCurrencyCount; ++k) {
            out << ' ' << d.start[k] << ' ' << d.end[k] << ' ' << d.flows[k].size();
            for (const auto& [source, amount] : d.flows[k]) out << ' ' << word(source) << ' ' << amount;
        }
    out << ' ' << c.upgrades.size();
    for (const UpgradeBought& u : c.upgrades)
        out << ' ' << u.battle << ' ' << u.day << ' ' << u.hours << ' ' << word(u.what) << ' ' << u.price;
    return out.str();
}

// Fills c as it reads, so after a false return it may be partly overwritten and should not be
// used.
bool unpackCareer(const std::string& line, CareerResult& c)
{
    std::istringstream in(line);
    std::string stopped, error;
    in >> c.plan.seed >> c.battles >> c.days >> c.hours >> c.lastCleared >> stopped >> c.experienceWasted >>
        c.staminaLostAtCap >> c.staminaLow >> c.staminaHigh >> c.staminaInRange >> error;
    c.stopped = stopped == "-" ? "" : stopped;
    c.error = error == "-" ? "" : unword(error);
    for (StageRecord& s : c.stages)
        in >> s.tries >> s.losses >> s.firstClearBattle >> s.firstClearHours >> s.firstClearDay >> s.clearSeconds >>
            s.hitsToDie >> s.bossLife >> s.craftPower;
    std::size_t days = 0;
    in >> days;
    // Checked before the allocation, so a damaged line cannot ask for a huge ledger. The same is
    // done for the upgrades below.
    if (!in || days > 100000) return false;
    c.ledger.assign(days, DayLedger());
    for (DayLedger& d : c.ledger)
        for (int k = 0; k < kCurrencyCount; ++k) {
            // Starts at zero so that a failed read leaves no flows to loop over; the stream test
            // in the loop ends it early if the line runs out midway.
            std::size_t flows = 0;
            in >> d.start[k] >> d.end[k] >> flows;
            for (std::size_t i = 0; i < flows && in; ++i) {
                std::string source;
                long long amount = 0;
                in >> source >> amount;
                d.flows[k][unword(source)] = amount;
            }
        }
    std::size_t upgrades = 0;
    in >> upgrades;
    if (!in || upgrades > 1000000) return false;
    c.upgrades.assign(upgrades, UpgradeBought());
    for (UpgradeBought& u : c.upgrades) {
        in >> u.battle >> u.day >> u.hours >> u.what >> u.price;
        u.what = unword(u.what);
    }
    // Reaching the end of the line while reading the last number does not count as a failure; a
    // missing or malformed field does.
    return static_cast<bool>(in);
}

// A stage becomes a wall in either of two ways: its median tries are far above the typical stage,
// or more than half of the careers ended right before clearing it. Only careers that cleared a
// stage count towards its median, which is why the second test is needed for stages that hardly
// anyone passes.
std::vector<int> findWalls(const std::vector<CareerResult>& careers)
{
    // Stages nobody cleared keep -1 and can never reach the threshold, which is at least 5.
    std::vector<double> stageMedians(kStages, -1);
    std::vector<double> played;
    for (int s = 0; s < kStages; ++s) {
        std::vector<double> tries;
        for (const CareerResult& c : careers)
            if (c.stages[s].firstClearBattle > 0) tries.push_back(c.stages[s].tries);
        if (tries.empty()) continue;
        stageMedians[s] = median(tries);
        played.push_back(stageMedians[s]);
    }
    std::vector<int> walls;
    // The floor of 1 also covers the case where no stage was cleared and the median is -1. With
    // stage medians 1, 1, 2 and 6 the typical value is 1, the threshold 5, and only the last stage
    // is a wall.
    const double typical = std::max(1.0, median(played));
    for (int s = 0; s < kStages; ++s)
        if (stageMedians[s] >= kWallFactor * typical) walls.push_back(s);
    // The stage the careers stopped at is a wall too when most of them stopped there uncleared.
    std::map<int, int> stuck;
    // A career that cleared nothing has lastCleared -1 and so counts as stuck at stage 0.
    for (const CareerResult& c : careers)
        if (c.stopped != "cleared" && c.lastCleared + 1 < kStages) ++stuck[c.lastCleared + 1];
    // Strictly more than half: of 10 careers, 6 must have stopped at the stage, 5 are not enough.
    // The search keeps a stage already found by its tries from being listed twice.
    for (const auto& [stage, count] : stuck)
        if (count * 2 > static_cast<int>(careers.size()) &&
            std::find(walls.begin(), walls.end(), stage) == walls.end())
            walls.push_back(stage);
    // Stuck stages were appended at the end, so the list is put back in stage order.
    std::sort(walls.begin(), walls.end());
    return walls;
}

bool writeCareerReport(const std::vector<CareerResult>& careers, const std::string& title, const std::string& folder,
                       std::string& error)
{
    std::error_code made;
    // The error code keeps this from throwing; if the folder cannot be made, opening career.md
    // below fails and is reported there.
    std::filesystem::create_directories(folder, made);
    std::ostringstream md;
    const std::size_t n = careers.size();
    md << "# " << title << "\n\n" << n << " careers. Figures are the 10th, 50th and 90th percentiles over the "
       << "careers that got there.\n\n";

    // Builds one list over all careers; the callback decides what, if anything, a career adds to
    // it.
    auto across = [&](auto value) {
        std::vector<double> v;
        for (const CareerResult& c : careers) value(c, v);
        return v;
    };
    md << "| | p10 | p50 | p90 |\n| --- | --- | --- | --- |\n";
    md << "| battles played | " << trio(across([](const CareerResult& c, auto& v) { v.push_back(c.battles); }), "%.0f") << " |\n";
    md << "| days played | " << trio(across([](const CareerResult& c, auto& v) { v.push_back(c.days); }), "%.0f") << " |\n";
    md << "| last stage cleared (index) | "
       << trio(across([](const CareerResult& c, auto& v) { v.push_back(c.lastCleared); }), "%.0f") << " |\n";
    md << "| experience wasted at the level cap | "
       << trio(across([](const CareerResult& c, auto& v) { v.push_back(static_cast<double>(c.experienceWasted)); }), "%.0f")
       << " |\n";
    md << "| stamina lost at the cap | "
       << trio(across([](const CareerResult& c, auto& v) { v.push_back(static_cast<double>(c.staminaLostAtCap)); }), "%.0f")
       << " |\n\n";

    md << "## Time to the first clear\n\n| stage (index) | careers | battles p10 | p50 | p90 | hours p10 | p50 | p90 | day p10 | p50 | p90 |\n"
       << "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
    for (int s : kMilestones) {
        const FirstClears f = firstClearsOf(careers, s);
        md << "| " << s + 1 << " (" << s << ") | " << f.battles.size() << " of " << n << " | " << trio(f.battles, "%.0f")
           << " | " << trio(f.hours) << " | " << trio(f.days, "%.0f") << " |\n";
    }

    const std::vector<int> walls = findWalls(careers);
    md << "\n## Walls\n\nStages whose median tries are " << kWallFactor
       << " times the median over all stages or more, and a stage where most careers stopped uncleared:\n\n";
    if (walls.empty()) md << "none.\n";
    for (int s : walls) {
        // Unlike the medians in findWalls, these include careers that tried the stage without
        // clearing it, so the tries shown here can differ from the ones that made it a wall.
        std::vector<double> tries, losses, hits, boss;
        int cleared = 0;
        for (const CareerResult& c : careers) {
            const StageRecord& r = c.stages[s];
            if (r.tries == 0) continue;
            tries.push_back(r.tries);
            losses.push_back(r.losses);
            // A record without a hit holds -1, which would pull the median down, so it is left
            // out.
            if (r.hitsToDie > 0) hits.push_back(r.hitsToDie);
            if (r.bossLife > 0) boss.push_back(r.bossLife);
            if (r.firstClearBattle > 0) ++cleared;
        }
        md << "- stage index " << s << ": cleared in " << cleared << " of " << tries.size() << " careers that tried, tries p50 "
           << fixed(median(tries), "%.0f") << ", losses p50 " << fixed(median(losses), "%.0f") << ", hits to die p50 "
           << fixed(median(hits), "%.0f") << ", boss life " << fixed(median(boss), "%.0f") << "\n";
    }

    // What the per-stage figures say, in plain words.
    md << "\n## What the figures show\n\n";
    int oneHit = -1;
    // Medians per stage over the careers with a figure, or -1 where there is none. The per-stage
    // table and the chart panels further down use them again.
    std::vector<double> bossBy(kStages, -1), hitsBy(kStages, -1);
    for (int s = 0; s < kStages; ++s) {
        std::vector<double> hits, boss;
        for (const CareerResult& c : careers) {
            if (c.stages[s].hitsToDie > 0) hits.push_back(c.stages[s].hitsToDie);
            if (c.stages[s].bossLife > 0) boss.push_back(c.stages[s].bossLife);
        }
        hitsBy[s] = median(hits);
        bossBy[s] = median(boss);
        // The exact comparison works because a median is always one of the whole numbers put in.
        // Only the first such stage is kept.
        if (oneHit < 0 && hitsBy[s] == 1) oneHit = s;
    }
    if (oneHit >= 0) md << "- From stage index " << oneHit << " one enemy hit kills the craft as the careers bring it there (median).\n";
    int twoHits = -1;
    for (int s = 0; s < kStages && twoHits < 0; ++s)
        if (hitsBy[s] > 0 && hitsBy[s] <= 2) twoHits = s;
    if (twoHits >= 0) md << "- The first stage where two hits or fewer kill the craft as the careers bring it (median): index " << twoHits << ".\n";
    int jump = -1;
    double ratio = 0;
    // Both neighbouring stages need a known boss life. A step from 200 to 500 gives 2.5; of equal
    // steps the earliest is kept.
    for (int s = 1; s < kStages; ++s)
        if (bossBy[s] > 0 && bossBy[s - 1] > 0 && bossBy[s] / bossBy[s - 1] > ratio) {
            ratio = bossBy[s] / bossBy[s - 1];
            jump = s;
        }
    if (jump > 0)
        md << "- The largest step in the boss's life: stage index " << jump << " (" << fixed(bossBy[jump], "%.0f") << ") after "
           << fixed(bossBy[jump - 1], "%.0f") << " at " << jump - 1 << ", " << fixed(ratio, "%.2f") << " times.\n";
    std::vector<double> stars;
    for (const CareerResult& c : careers)
        for (const UpgradeBought& u : c.upgrades)
            if (u.what.rfind("star ", 0) == 0) stars.push_back(u.day);
    md << "- Star grades bought: " << stars.size() << " over " << n << " careers.\n";

    // The ledger over whole careers, per career.
    md << "\n## Ledger (whole career, mean per career)\n\n";
    int unbalanced = 0;
    std::array<std::map<std::string, double>, kCurrencyCount> sums;
    for (const CareerResult& c : careers)
        for (const DayLedger& d : c.ledger) {
            if (!d.balances()) ++unbalanced;
            // Dividing each amount by n makes the sum a mean over all careers, those without that
            // source included: 300 in one career and nothing in the other gives 150.
            for (int k = 0; k < kCurrencyCount; ++k)
                for (const auto& [source, amount] : d.flows[k]) sums[k][source] += static_cast<double>(amount) / n;
        }
    md << (unbalanced == 0 ? "Every day of every career balances" : std::to_string(unbalanced) + " days do not balance")
       << " (start + sources - sinks = end, per currency).\n\n| currency | sources | sinks |\n| --- | --- | --- |\n";
    for (int k = 0; k < kCurrencyCount; ++k) {
        std::string in, out;
        for (const auto& [source, amount] : sums[k]) {
            // Sinks are negative and would print as a dash, so the sign is dropped here and shown
            // by the column instead; a sum of zero lands under sources.
            const std::string item = source + " " + fixed(std::abs(amount), "%.0f");
            std::string& side = amount >= 0 ? in : out;
            side += (side.empty() ? "" : ", ") + item;
        }
        md << "| " << currencyName(static_cast<Currency>(k)) << " | " << (in.empty() ? "-" : in) << " | "
           << (out.empty() ? "-" : out) << " |\n";
    }

    // When each upgrade was bought: the day, over the careers that bought it.
    md << "\n## Upgrades bought\n\n| upgrade | day p10 | p50 | p90 | careers |\n| --- | --- | --- | --- | --- |\n";
    std::map<std::string, std::vector<double>> when;
    std::vector<std::string> order;
    for (const CareerResult& c : careers)
        for (const UpgradeBought& u : c.upgrades) {
            // The test must come before the next line, which creates the entry, so that each name
            // enters the order once.
            if (!when.count(u.what)) order.push_back(u.what);
            when[u.what].push_back(u.day);
        }
    // Upgrades run from the earliest median day to the latest, with equal days ordered by name so
    // that the table comes out the same each time.
    std::sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        return median(when[a]) < median(when[b]) || (median(when[a]) == median(when[b]) && a < b);
    });
    for (const std::string& what : order)
        md << "| " << what << " | " << trio(when[what], "%.0f") << " | " << when[what].size() << " |\n";

    // Per stage.
    md << "\n## Per stage\n\n| stage | careers cleared | battle p50 | hours p50 | day p50 | tries p50 | losses p50 | hits to die p50 | boss life | clear s p50 |\n"
       << "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
    std::vector<int> numbers;
    ChartPanel dayPanel{"first clear (day, p50)", {}, false, 0.2, 0.4, 0.8};
    ChartPanel triesPanel{"tries to the first clear (p50)", {}, true, 0.85, 0.35, 0.2};
    ChartPanel hitsPanel{"hits the craft takes to die on the first try (p50)", {}, false, 0.25, 0.6, 0.3};
    ChartPanel bossPanel{"boss life", {}, false, 0.55, 0.3, 0.7};
    for (int s = 0; s < kStages; ++s) {
        const FirstClears f = firstClearsOf(careers, s);
        // Every stage adds one number and one value to each panel before the skip below, so the
        // lists stay aligned even for stages that get no table row.
        numbers.push_back(s);
        dayPanel.values.push_back(f.days.empty() ? kNoFigure : median(f.days));
        triesPanel.values.push_back(f.tries.empty() ? kNoFigure : median(f.tries));
        hitsPanel.values.push_back(hitsBy[s] > 0 ? hitsBy[s] : kNoFigure);
        bossPanel.values.push_back(bossBy[s] > 0 ? bossBy[s] : kNoFigure);
        // A stage that nobody cleared still gets a row if some career was hit there, with dashes
        // for the figures of the first clear.
        if (f.battles.empty() && hitsBy[s] < 0) continue;
        md << "| " << s << " | " << f.battles.size() << " | " << fixed(median(f.battles), "%.0f") << " | "
           << fixed(median(f.hours)) << " | " << fixed(median(f.days), "%.0f") << " | " << fixed(median(f.tries), "%.0f")
           << " | " << fixed(median(f.losses), "%.0f") << " | " << fixed(hitsBy[s], "%.0f") << " | "
           << fixed(bossBy[s], "%.0f") << " | " << fixed(median(f.seconds)) << " |\n";
    }
    md << "\n![per stage](career.png)\n";

    const std::string mdPath = folder + "/career.md";
    std::ofstream file(mdPath);
    file << md.str();
    // Flushing first pushes buffered text out, so a failed write shows up here as well as a failed
    // open.
    if (!file.flush()) {
        error = "cannot write " + mdPath;
        return false;
    }
    const std::string chart = folder + "/career.png";
    // The report is already on disk at this point and stays there if the chart fails.
    if (!writeStageChart(title, numbers, {dayPanel, triesPanel, hitsPanel, bossPanel}, chart)) {
        error = "cannot write " + chart;
        return false;
    }
    return true;
}
