/*
 * Gives the fixed names under which level results and unlock conditions are written to analytics
 * events.
 */
#include "platform/AnalyticsService.h"

namespace platform {

const char* ToString(LevelResult result) {
    switch (result) {
        case LevelResult::Win:
            return "Win";
        case LevelResult::Lose:
            return "Lose";
        case LevelResult::ManualRestart:
            return "ManualRestart";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

const char* ToString(UnlockCondition condition) {
    switch (condition) {
        case UnlockCondition::Bought:
            return "Bought";
        case UnlockCondition::Earned:
            return "Earned";
    }
    return "Unknown";
}

}  // namespace platform
