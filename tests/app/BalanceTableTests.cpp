// The balance table from hand-made level records: what a row says about the plays of its level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BalanceTable.h"

namespace {

using app::LevelEnd;
using app::LevelRecord;

// Builds one record with a maximum health of 200, so health 100 reads as 50 %. The index falls as
// the level rises, 6 for level 1 and 4 for level 3, so code that mistook one for the other would
// show up.
LevelRecord Played(int level, const std::string& scene, LevelEnd end, float seconds, int kills, int rank, int health) {
    LevelRecord r;
    // Played in any order: only the level number places a record in its row.
    r.index = 7 - level;
    r.level = level;
    r.scene = scene;
    r.end = end;
    r.seconds = seconds;
    r.kills = kills;
    r.weaponRank = rank;
    r.lastRank = rank >= 5;  // as in a game of five ranks
    r.health = health;
    r.maxHealth = 200;
    return r;
}

// The two levels' records are interleaved and out of order, so each row has to pick out its own
// and sort them before taking a median.
TEST(BalanceTableTest, EachRowTakesTheMedianAndRangeOfItsLevelAlone) {
    const std::vector<LevelRecord> records = {
        Played(1, "Level_1", LevelEnd::Kills, 30.0f, 4, 3, 200),
        Played(2, "Level_2", LevelEnd::Killed, 12.0f, 1, 2, 0),
        Played(1, "Level_1", LevelEnd::Clock, 60.0f, 2, 2, 100),
        Played(1, "Level_1", LevelEnd::Killed, 20.0f, 1, 1, 0),
        Played(2, "Level_3", LevelEnd::Finish, 40.0f, 5, 4, 50),
        Played(2, "Level_2", LevelEnd::Kills, 50.0f, 8, 6, 150),
        Played(1, "Level_1", LevelEnd::Kills, 45.0f, 6, 5, 20),
    };
    // Three rows are asked for although the records stop at level 2, which makes the last one a
    // row without plays.
    const std::vector<app::BalanceRow> rows = app::AggregateLevels(records, 3);
    ASSERT_EQ(rows.size(), 3u);

    const app::BalanceRow& first = rows[0];
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.scenes, std::vector<std::string>{"Level_1"});
    EXPECT_EQ(first.plays, 4);
    EXPECT_EQ(first.wins, 3) << "the clock's end is a win";
    EXPECT_DOUBLE_EQ(first.WinPercent(), 75.0);
    EXPECT_DOUBLE_EQ(first.medianSeconds, 37.5) << "an even count: the mean of 30 and 45";
    EXPECT_DOUBLE_EQ(first.minSeconds, 20.0);
    EXPECT_DOUBLE_EQ(first.maxSeconds, 60.0);
    // Kills sort to 1, 2, 4, 6, and the mean of the middle pair is 3. Ranks sort to 1, 2, 3, 5,
    // which gives 2.5.
    EXPECT_DOUBLE_EQ(first.medianKills, 3.0);
    EXPECT_DOUBLE_EQ(first.medianWeaponRank, 2.5);
    EXPECT_DOUBLE_EQ(first.LastRankPercent(), 25.0) << "one play of four ended at the last rank";
    // Counting the lost play's 0 % as well would give 30, the mean of 10 and 50, so this value
    // shows that losses are left out.
    EXPECT_DOUBLE_EQ(first.medianHealthPercent, 50.0) << "wins only: 100 %, 50 %, 10 %";
    EXPECT_EQ(first.killed, 1);
    EXPECT_EQ(first.clock, 1);
    EXPECT_EQ(first.finish, 0);

    const app::BalanceRow& second = rows[1];
    EXPECT_EQ(second.scenes, (std::vector<std::string>{"Level_2", "Level_3"})) << "most played first";
    EXPECT_EQ(second.plays, 3);
    EXPECT_EQ(second.wins, 2);
    // Unlike health, time and kills take in the lost play: 12, 40, 50 seconds and 1, 5, 8 kills.
    EXPECT_DOUBLE_EQ(second.medianSeconds, 40.0);
    EXPECT_DOUBLE_EQ(second.medianKills, 5.0);
    EXPECT_DOUBLE_EQ(second.medianHealthPercent, 50.0) << "wins only: 25 % and 75 %";
    EXPECT_EQ(second.killed, 1);
    EXPECT_EQ(second.finish, 1);

    const app::BalanceRow& unplayed = rows[2];
    EXPECT_EQ(unplayed.plays, 0);
    // A negative value marks the absence of a figure, since 0 could be taken for a real
    // percentage.
    EXPECT_LT(unplayed.medianHealthPercent, 0.0) << "no win: no health figure";
    const std::string table = app::FormatBalanceTable(rows);
    EXPECT_NE(table.find("Level_2/Level_3"), std::string::npos) << table;
    EXPECT_NE(table.find("37.5 (20.0-60.0)"), std::string::npos) << table;
}

// As a float 61.35 is really about 61.3499985, and widening it to double keeps that error. The
// exact comparisons below hold only if the report rounds to hundredths in double, and the dumped
// text would otherwise show the stray digits.
TEST(BalanceTableTest, TheReportGivesSecondsToTheHundredth) {
    const std::vector<app::BalanceRow> rows =
        app::AggregateLevels({Played(1, "Level_1", LevelEnd::Clock, 61.35f, 2, 2, 100)}, 1);
    const nlohmann::json report = app::BalanceRowsJson(rows);
    EXPECT_EQ(report[0]["seconds"]["median"].get<double>(), 61.35) << report.dump();
    EXPECT_EQ(report[0]["seconds"]["max"].dump(), "61.35");
}

// The values are given unsorted, so the function cannot rely on its caller for order. An empty
// list yields 0 and not an error.
TEST(BalanceTableTest, TheMedianOfAnOddCountIsItsMiddleValue) {
    std::vector<double> values = {9.0, 1.0, 5.0};
    EXPECT_DOUBLE_EQ(app::Median(values), 5.0);
    std::vector<double> none;
    EXPECT_DOUBLE_EQ(app::Median(none), 0.0);
}

// Writes a record, parses the line back and compares every field, then feeds in lines that must be
// refused.
TEST(BalanceTableTest, ALevelRecordReadsBackAsWrittenAndABadLineIsNamed) {
    const LevelRecord written = Played(3, "Level_2", LevelEnd::Finish, 41.5f, 7, 4, 120);
    std::string error;
    const std::optional<LevelRecord> read = app::ParseLevelRecord(app::ToJsonLine(written), error);
    ASSERT_TRUE(read) << error;
    // The helper derives the index as 7 - 3.
    EXPECT_EQ(read->index, 4);
    EXPECT_EQ(read->level, 3);
    EXPECT_EQ(read->scene, "Level_2");
    EXPECT_EQ(read->end, LevelEnd::Finish);
    EXPECT_FLOAT_EQ(read->seconds, 41.5f);
    EXPECT_EQ(read->kills, 7);
    EXPECT_EQ(read->weaponRank, 4);
    EXPECT_FALSE(read->lastRank);
    EXPECT_EQ(read->health, 120);
    EXPECT_EQ(read->maxHealth, 200);

    // In turn: an empty line, missing fields, text that is not JSON, an unknown end, an index of
    // 0, a level of 0 and a record without lastRank. Index and level both count from 1.
    for (const char* bad :
         {"", "{\"index\": 1}", "not json",
          R"({"index":1,"level":1,"scene":"L","end":"fled","seconds":1,"kills":0,"weaponRank":1,"lastRank":false,"health":1,"maxHealth":1})",
          R"({"index":0,"level":1,"scene":"L","end":"kills","seconds":1,"kills":0,"weaponRank":1,"lastRank":false,"health":1,"maxHealth":1})",
          R"({"index":1,"level":0,"scene":"L","end":"kills","seconds":1,"kills":0,"weaponRank":1,"lastRank":false,"health":1,"maxHealth":1})",
          R"({"index":1,"scene":"L","end":"kills","seconds":1,"kills":0,"weaponRank":1,"health":1,"maxHealth":1})"}) {
        // Cleared on each pass, so a message left by the previous line cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(app::ParseLevelRecord(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
