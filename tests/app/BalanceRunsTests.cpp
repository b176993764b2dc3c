// The balance runs' workers: each run's records come back from its own process, and a run that crashes, hangs
// or records too little is named, not hidden.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/BalanceRunner.h"
#include "engine/content/ContentTestSupport.h"

namespace {

// A stand-in for the game's executable: it takes the autoplay options the runs are started with and writes one
// record per level to --level-records, unless its seed tells it to crash, hang, fail or stop short.
constexpr const char* kFakeGame = R"(#!/bin/sh
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels=$2; shift ;;
    --seed) seed=$2; shift ;;
    --level-records) records=$2; shift ;;
  esac
  shift
done
case "$seed" in
  12) echo "about to fall over" >&2; kill -SEGV $$ ;;
  13) exec sleep 30 ;;
  14) echo "rankfire: the scene \"Level_9\" did not load" >&2; exit 1 ;;
  15) levels=1 ;;
esac
i=1
while [ $i -le $levels ]; do
  echo "{\"index\":$i,\"level\":$i,\"scene\":\"Level_$i\",\"end\":\"kills\",\"seconds\":$seed,\"kills\":$i,\"weaponRank\":2,\"lastRank\":false,\"health\":50,\"maxHealth\":100}" >> "$records"
  i=$((i + 1))
done
)";

class BalanceRunsTest : public ::testing::Test {
protected:
    app::BalancePlan Plan(int runs, unsigned seed) {
        const std::filesystem::path program = std::filesystem::path(dir.Path()) / "fake-game";
        std::ofstream(program) << kFakeGame;
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        app::BalancePlan plan;
        plan.program = program.string();
        plan.runs = runs;
        plan.levels = 2;
        plan.seed = seed;
        plan.jobs = 3;
        plan.timeout = std::chrono::milliseconds(3000);
        return plan;
    }
    contenttest::TempDir dir;
};

TEST_F(BalanceRunsTest, EachRunPlaysWithItsOwnSeedAndReturnsItsRecords) {
    const std::vector<app::BalanceRun> runs = app::PlayBalanceRuns(Plan(3, 7), nullptr);
    ASSERT_EQ(runs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const app::BalanceRun& run = runs[static_cast<size_t>(i)];
        EXPECT_EQ(run.run, i);
        EXPECT_EQ(run.seed, 7u + static_cast<unsigned>(i));
        EXPECT_EQ(run.failure, "");
        ASSERT_EQ(run.records.size(), 2u);
        EXPECT_EQ(run.records[1].index, 2);
        EXPECT_EQ(run.records[1].scene, "Level_2");
        EXPECT_FLOAT_EQ(run.records[0].seconds, static_cast<float>(run.seed)) << "the run's own seed";
    }
}

TEST_F(BalanceRunsTest, ACrashedHungFailedOrShortRunIsReportedWithWhatItSaid) {
    // Seeds 11 .. 16: one good run each side of the four bad ones.
    const std::vector<app::BalanceRun> runs = app::PlayBalanceRuns(Plan(6, 11), nullptr);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].failure, "");
    EXPECT_NE(runs[1].failure.find("crashed (signal 11"), std::string::npos) << runs[1].failure;
    EXPECT_NE(runs[1].failure.find("about to fall over"), std::string::npos) << runs[1].failure;
    EXPECT_NE(runs[2].failure.find("timed out"), std::string::npos) << runs[2].failure;
    EXPECT_NE(runs[3].failure.find("exited with code 1: rankfire: the scene \"Level_9\" did not load"),
              std::string::npos)
        << runs[3].failure;
    EXPECT_EQ(runs[4].failure, "recorded 1 of its 2 levels");
    EXPECT_EQ(runs[5].failure, "");
    EXPECT_EQ(runs[5].records.size(), 2u);
}

TEST_F(BalanceRunsTest, AProgramThatCannotStartIsReported) {
    app::BalancePlan plan = Plan(1, 1);
    plan.program = (std::filesystem::path(dir.Path()) / "no-such-game").string();
    const std::vector<app::BalanceRun> runs = app::PlayBalanceRuns(plan, nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].failure.empty());
}

}  // namespace
