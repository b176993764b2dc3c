#pragma once
#include "platform/AnalyticsService.h"
#include "platform/JsonLinesWriter.h"

namespace platform {

// Analytics kept on the device: each event one line of the event log ("analytics.jsonl" in the save folder).
// Events are "level_start", "level_finish" and "content_unlock", their fields named in snake case.
class JsonLinesAnalytics final : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesAnalytics(JsonLinesWriter& events) : _events(events) {}

    void LevelStarted(const LevelStart& event) override;
    void LevelFinished(const LevelFinish& event) override;
    void ContentUnlocked(const ContentUnlock& event) override;

private:
    JsonLinesWriter& _events;
};

}  // namespace platform
