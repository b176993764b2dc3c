#pragma once
#include <optional>
#include <string>

namespace app {

// How a level ended: the last enemy killed, the finish reached or the level's clock run out (all three are
// wins), or the player's unit killed (the only loss).
enum class LevelEnd { Kills, Finish, Clock, Killed };

// One level of an autoplay run as the balance report reads it: written by the run, one JSON object a line.
struct LevelRecord {
    int index = 0;  // 1 for the first level the run played
    int level = 0;  // the game's level number: the levels passed before it, plus 1 (a lost level is played again)
    std::string scene;
    LevelEnd end = LevelEnd::Kills;
    float seconds = 0.0f;  // game seconds from the level's start to its result
    int kills = 0;
    int weaponRank = 0;  // 1 for the first rank (the knife); 0 for no weapon
    bool lastRank = false;  // the weapon could evolve no further
    int health = 0;      // the player's health at the result
    int maxHealth = 0;

    bool Won() const { return end != LevelEnd::Killed; }
};

std::string ToJsonLine(const LevelRecord& record);
// The record of one line; none (with `error` saying what is wrong) when the line is not one.
std::optional<LevelRecord> ParseLevelRecord(const std::string& line, std::string& error);
const char* LevelEndName(LevelEnd end);

}  // namespace app
