/*
 * Turns a level's record into one line of JSON and back. The key names are spelled out on both
 * sides and must stay equal, while the names of the ends come from one function for both. The
 * reader reports a bad line through an empty result and `error`, and lets no JSON exception out.
 */
#include "app/LevelRecord.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {
// The ends the reader can recognise: one missing here would be written but refused when read back.
constexpr LevelEnd kEnds[] = {LevelEnd::Kills, LevelEnd::Finish, LevelEnd::Clock, LevelEnd::Killed};
}

const char* LevelEndName(LevelEnd end) {
    switch (end) {
        case LevelEnd::Kills:
            return "kills";
        case LevelEnd::Finish:
            return "finish";
        case LevelEnd::Clock:
            return "clock";
        case LevelEnd::Killed:
            return "killed";
    }
    return "?";
}

std::string ToJsonLine(const LevelRecord& r) {
    const nlohmann::json json = {
        {"index", r.index}, {"level", r.level}, {"scene", r.scene},           {"end", LevelEndName(r.end)}, {"seconds", r.seconds},
        {"kills", r.kills}, {"weaponRank", r.weaponRank}, {"lastRank", r.lastRank}, {"health", r.health},         {"maxHealth", r.maxHealth},
    };
    // Without an indent dump() stays on one line and escapes line breaks inside strings, so the
    // added newline is the only one.
    return json.dump() + "\n";
}

std::optional<LevelRecord> ParseLevelRecord(const std::string& line, std::string& error) {
    try {
        const nlohmann::json json = nlohmann::json::parse(line);
        LevelRecord r;
        // at() throws on a missing key and get() on a wrong type; the catch below turns both into
        // `error`.
        r.index = json.at("index").get<int>();
        r.level = json.at("level").get<int>();
        r.scene = json.at("scene").get<std::string>();
        const std::string end = json.at("end").get<std::string>();
        bool known = false;
        for (const LevelEnd e : kEnds)
            if (end == LevelEndName(e)) {
                r.end = e;
                known = true;
            }
        if (!known) {
            error = "unknown level end \"" + end + "\"";
            return std::nullopt;
        }
        r.seconds = json.at("seconds").get<float>();
        r.kills = json.at("kills").get<int>();
        r.weaponRank = json.at("weaponRank").get<int>();
        r.lastRank = json.at("lastRank").get<bool>();
        r.health = json.at("health").get<int>();
        r.maxHealth = json.at("maxHealth").get<int>();
        // An index of 0 with level 3 is refused as "level index 0 or number 3 below 1".
        if (r.index < 1 || r.level < 1) {
            error = "level index " + std::to_string(r.index) + " or number " + std::to_string(r.level) + " below 1";
            return std::nullopt;
        }
        return r;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace app
