/*
 * Turns each analytics event into one named record with a field per member and hands it to
 * _events.
 */
#include "platform/JsonLinesAnalytics.h"

namespace platform {

void JsonLinesAnalytics::LevelStarted(const LevelStart& event) {
    _events.Write("level_start", {{"level_id", event.levelId},
                                  {"measure_frame_rate", event.measureFrameRate},
                                  {"skin", event.skin},
                                  {"game_type", event.gameType}});
}

void JsonLinesAnalytics::LevelFinished(const LevelFinish& event) {
    // ToString passes the result as a name, so the records do not depend on the enumerators'
    // order; reason and enemy are passed on even when left empty.
    _events.Write("level_finish", {{"level_id", event.levelId},
                                   {"result", ToString(event.result)},
                                   {"play_time_seconds", event.playTimeSeconds},
                                   {"reason", event.reason},
                                   {"enemy", event.enemy},
                                   {"game_type", event.gameType}});
}

void JsonLinesAnalytics::ContentUnlocked(const ContentUnlock& event) {
    _events.Write("content_unlock", {{"content_id", event.contentId}, {"unlock_condition", ToString(event.condition)}});
}

}  // namespace platform
