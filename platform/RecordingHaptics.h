#pragma once
#include <vector>

#include "platform/Haptics.h"

namespace platform {

// Haptics for headless runs and tests: nothing vibrates; every call is kept in order. A device that can
// vibrate builds on it to keep the record when none is there.
class RecordingHaptics : public Haptics {
public:
    struct Call {
        HapticPattern pattern;
        std::optional<HapticPreset> preset;  // nullopt for a direct Vibrate

        bool operator==(const Call&) const = default;
    };

    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

protected:
    void Play(HapticPattern pattern, std::optional<HapticPreset> preset) override {
        _calls.push_back({pattern, preset});
    }

private:
    std::vector<Call> _calls;
};

}  // namespace platform
