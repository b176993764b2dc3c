#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace platform {

enum class HapticPreset { Light, Medium, Heavy };

struct HapticPattern {
    int32_t durationMs = 0;
    int32_t amplitude = 0;  // 1 (faintest) to 255 (strongest), the range phones' vibrators take

    bool operator==(const HapticPattern&) const = default;
};

// The phone's vibrator. Vibrate and PlayPreset check their values here once, so an implementation only has
// to play a pattern that is known to be valid.
class Haptics {
public:
    static constexpr int32_t kMinAmplitude = 1;
    static constexpr int32_t kMaxAmplitude = 255;

    virtual ~Haptics() = default;

    // engine::ArgumentOutOfRange for a duration that is not positive or an amplitude outside 1..255.
    void Vibrate(int32_t durationMs, int32_t amplitude);
    void PlayPreset(HapticPreset kind);
    // The player's choice: while off, Vibrate and PlayPreset still check their values but play nothing.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Enabled() const { return _enabled; }

    HapticPattern Preset(HapticPreset kind) const;
    // Checked like Vibrate's arguments.
    void SetPreset(HapticPreset kind, HapticPattern pattern);

protected:
    // preset is the one played, or nullopt for a direct Vibrate.
    virtual void Play(HapticPattern pattern, std::optional<HapticPreset> preset) = 0;

private:
    std::array<HapticPattern, 3> _presets{{{20, 80}, {40, 160}, {70, 255}}};
    bool _enabled = true;
};

}  // namespace platform
