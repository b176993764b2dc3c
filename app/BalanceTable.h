#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/LevelRecord.h"

namespace app {

// What the runs did at one level of the game (a lost level is played again, so a run may play a level more than
// once, and a run that loses often reaches fewer levels): the figures a designer balances by.
struct BalanceRow {
    int level = 0;
    std::vector<std::string> scenes;  // the scenes played at this level, each once, most played first
    int plays = 0;                    // times it was played, over all runs
    int wins = 0;
    double medianSeconds = 0.0, minSeconds = 0.0, maxSeconds = 0.0;
    double medianKills = 0.0;
    double medianWeaponRank = 0.0;
    int lastRank = 0;  // plays that ended with a weapon that could evolve no further
    // The player's health at the result as a share of its maximum, in percent, over the wins; negative: no win.
    double medianHealthPercent = -1.0;
    int killed = 0;  // losses: the player's unit died
    int clock = 0;   // ended by the level's clock (the game counts it as a win)
    int finish = 0;  // won by reaching the finish

    double WinPercent() const { return plays > 0 ? 100.0 * wins / plays : 0.0; }
    double LastRankPercent() const { return plays > 0 ? 100.0 * lastRank / plays : 0.0; }
};

// One row per level 1..levels, from every run's records (in any order).
std::vector<BalanceRow> AggregateLevels(const std::vector<LevelRecord>& records, int levels);
// The table as text, a header and one line a row.
std::string FormatBalanceTable(const std::vector<BalanceRow>& rows);
nlohmann::json BalanceRowsJson(const std::vector<BalanceRow>& rows);
// The middle value (the mean of the two middle ones for an even count); 0 for none. Reorders `values`.
double Median(std::vector<double>& values);

}  // namespace app
