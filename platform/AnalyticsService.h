#pragma once
#include <cstdint>
#include <string>

namespace platform {

enum class LevelResult { Win, Lose, ManualRestart };

// How a piece of content (a skin) became the player's.
enum class UnlockCondition { Bought, Earned };

const char* ToString(LevelResult result);
const char* ToString(UnlockCondition condition);

// The texts carry "= {}" so designated initialisers that leave one out stay free of missing-initialiser warnings.
// A level id is text ("level_5"): the publisher's ids are names, not numbers.
struct LevelStart {
    std::string levelId = {};
    bool measureFrameRate = false;
    std::string skin = {};
    std::string gameType = {};

    bool operator==(const LevelStart&) const = default;
};

struct LevelFinish {
    std::string levelId = {};
    LevelResult result = LevelResult::Win;
    int32_t playTimeSeconds = 0;
    std::string reason = {};
    std::string enemy = {};
    std::string gameType = {};

    bool operator==(const LevelFinish&) const = default;
};

struct ContentUnlock {
    std::string contentId = {};
    UnlockCondition condition = UnlockCondition::Bought;

    bool operator==(const ContentUnlock&) const = default;
};

// The game's analytics events. Fire-and-forget for the caller; an implementation that cannot record an event
// raises an engine::Failure rather than dropping it unseen.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void LevelStarted(const LevelStart& event) = 0;
    virtual void LevelFinished(const LevelFinish& event) = 0;
    virtual void ContentUnlocked(const ContentUnlock& event) = 0;
};

}  // namespace platform
