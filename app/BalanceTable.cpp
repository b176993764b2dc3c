/*
 * Condenses the level records of many runs into one row per level and renders the rows as a text
 * table or as JSON. AggregateLevels sorts the records into buckets by level number, RowOf boils
 * each bucket down to counts, medians and extremes, and the two output functions read the finished
 * rows. Levels without a play still get a row, so both outputs have one for each level asked for.
 */
#include "app/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace app {

double Median(std::vector<double>& values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // With 1, 2, 3, 4 the middle is index 2, so the values at 1 and 2 give 2.5; with three values
    // index 1 is the middle itself.
    const size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

namespace {

BalanceRow RowOf(int level, const std::vector<const LevelRecord*>& played) {
    BalanceRow row;
    row.level = level;
    row.plays = static_cast<int>(played.size());
    std::vector<double> seconds, kills, ranks, health;
    std::map<std::string, int> sceneCounts;
    for (const LevelRecord* r : played) {
        ++sceneCounts[r->scene];
        seconds.push_back(r->seconds);
        kills.push_back(r->kills);
        ranks.push_back(r->weaponRank);
        row.lastRank += r->lastRank;
        if (r->Won()) {
            ++row.wins;
            // A win with no maximum health still counts as a win but gives no percentage, which
            // would divide by zero.
            if (r->maxHealth > 0) health.push_back(100.0 * r->health / r->maxHealth);
        }
        // Each comparison adds 1 or 0, so a play is counted under one ending at most.
        row.killed += r->end == LevelEnd::Killed;
        row.clock += r->end == LevelEnd::Clock;
        row.finish += r->end == LevelEnd::Finish;
    }
    // The map hands the scenes over by name and the stable sort keeps that order among equals: a
    // 2, b 2, c 3 becomes c, a, b.
    std::vector<std::pair<std::string, int>> scenes(sceneCounts.begin(), sceneCounts.end());
    // Most played first; by name among equals, so that the order depends on the records alone.
    std::stable_sort(scenes.begin(), scenes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [scene, count] : scenes) row.scenes.push_back(scene);
    if (!seconds.empty()) {
        row.minSeconds = *std::min_element(seconds.begin(), seconds.end());
        row.maxSeconds = *std::max_element(seconds.begin(), seconds.end());
    }
    row.medianSeconds = Median(seconds);
    row.medianKills = Median(kills);
    row.medianWeaponRank = Median(ranks);
    // Without a win the field keeps its negative default; Median would give 0, which reads as a
    // win with no health left.
    if (!health.empty()) row.medianHealthPercent = Median(health);
    return row;
}

// Game seconds to the hundredth: the records hold single-precision floats, whose widening to double would
// otherwise show as 61.35000228881836.
double Centi(double seconds) { return std::round(seconds * 100.0) / 100.0; }

std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& n : names) joined += (joined.empty() ? "" : "/") + n;
    // A level nobody played shows a dash, so its column is not blank.
    return joined.empty() ? "-" : joined;
}

}  // namespace

std::vector<BalanceRow> AggregateLevels(const std::vector<LevelRecord>& records, int levels) {
    // Level n lives at index n - 1. The buckets hold pointers into records, so nothing is copied;
    // a negative count gives no buckets and no rows.
    std::vector<std::vector<const LevelRecord*>> byLevel(static_cast<size_t>(std::max(levels, 0)));
    // Records outside 1..levels are dropped here rather than given a row.
    for (const LevelRecord& r : records)
        if (r.level >= 1 && r.level <= levels) byLevel[static_cast<size_t>(r.level - 1)].push_back(&r);
    std::vector<BalanceRow> rows;
    for (int i = 1; i <= levels; ++i) rows.push_back(RowOf(i, byLevel[static_cast<size_t>(i - 1)]));
    return rows;
}

std::string FormatBalanceTable(const std::vector<BalanceRow>& rows) {
    // The scene column is as wide as its longest entry, so that the columns after it line up.
    int sceneWidth = 9;
    for (const BalanceRow& r : rows) sceneWidth = std::max(sceneWidth, static_cast<int>(Join(r.scenes).size()));
    char header[256];
    std::snprintf(header, sizeof header,
                  "level  %-*s  plays  win %%  seconds: median (min-max)  kills  weapon rank  last rank %%  health %% (wins)  "
                  "killed  by clock  by finish\n",
                  sceneWidth, "scene");
    std::string text = header;
    for (const BalanceRow& r : rows) {
        // The dash stays when no play was won.
        char health[16] = "-";
        if (r.medianHealthPercent >= 0.0) std::snprintf(health, sizeof health, "%.0f", r.medianHealthPercent);
        char range[48];
        std::snprintf(range, sizeof range, "%.1f (%.1f-%.1f)", r.medianSeconds, r.minSeconds, r.maxSeconds);
        char line[512];
        std::snprintf(line, sizeof line, "%5d  %-*s  %5d  %5.1f  %-26s  %5.1f  %11.1f  %11.1f  %15s  %6d  %8d  %9d\n", r.level,
                      sceneWidth, Join(r.scenes).c_str(), r.plays, r.WinPercent(), range, r.medianKills,
                      r.medianWeaponRank, r.LastRankPercent(), health, r.killed, r.clock, r.finish);
        text += line;
    }
    return text;
}

nlohmann::json BalanceRowsJson(const std::vector<BalanceRow>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const BalanceRow& r : rows) {
        // Levels without a win get null for health, where the text table shows a dash.
        list.push_back({
            {"level", r.level},
            {"scenes", r.scenes},
            {"plays", r.plays},
            {"wins", r.wins},
            {"winPercent", r.WinPercent()},
            {"seconds", {{"median", Centi(r.medianSeconds)}, {"min", Centi(r.minSeconds)}, {"max", Centi(r.maxSeconds)}}},
            {"medianKills", r.medianKills},
            {"medianWeaponRank", r.medianWeaponRank},
            {"lastRankPercent", r.LastRankPercent()},
            {"medianHealthPercentOfWins",
             r.medianHealthPercent >= 0.0 ? nlohmann::json(r.medianHealthPercent) : nlohmann::json(nullptr)},
            {"losses", {{"killed", r.killed}}},
            {"byClock", r.clock},
            {"byFinish", r.finish},
        });
    }
    return list;
}

}  // namespace app
