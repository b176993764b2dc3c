#pragma once
#include <vector>

#include "platform/AnalyticsService.h"

namespace platform {

// Analytics for tests: nothing is sent; every event is kept in order, by kind.
class RecordingAnalytics final : public Analytics {
public:
    void LevelStarted(const LevelStart& event) override { starts.push_back(event); }
    void LevelFinished(const LevelFinish& event) override { finishes.push_back(event); }
    void ContentUnlocked(const ContentUnlock& event) override { unlocks.push_back(event); }

    std::vector<LevelStart> starts;
    std::vector<LevelFinish> finishes;
    std::vector<ContentUnlock> unlocks;
};

}  // namespace platform
