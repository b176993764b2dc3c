#pragma once
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelRecord.h"

namespace app {

// One autoplay run of a balance measurement: its seed, the levels it recorded, and what went wrong (empty: it
// played every level).
struct BalanceRun {
    int run = 0;
    unsigned seed = 0;
    std::vector<LevelRecord> records;
    std::string failure;
};

// How the runs are played: `program` is the game's executable, started once a run with the autoplay options.
struct BalancePlan {
    std::string program;
    int runs = 1;
    int levels = 1;
    unsigned seed = 1;
    int jobs = 1;
    std::string contentDir;                // empty: the program's own
    std::chrono::milliseconds timeout{0};  // a run's wall time before it counts as hung
};

// Plays the plan's runs in worker processes, each on its own save folder under a fresh temporary folder
// (removed afterwards), drawing a progress bar on `progress` (null: none). Run i plays with seed + i.
std::vector<BalanceRun> PlayBalanceRuns(const BalancePlan& plan, std::FILE* progress);

// --balance: plays the runs, prints the table per level on standard output (and as JSON to --report), and
// names every run that failed on standard error. Exit 1 when any run failed.
int RunBalance(const Options& options);

}  // namespace app
