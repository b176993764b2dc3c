/*
 * Validates vibrations and holds the preset table, so that Play, which a subclass supplies, gets
 * patterns already in range.
 */
#include "platform/Haptics.h"

#include <string>

#include "engine/core/Failure.h"

namespace platform {

namespace {
void Check(HapticPattern pattern) {
    if (pattern.durationMs <= 0)
        throw engine::ArgumentOutOfRange(
            "durationMs", "haptics: the duration must be positive, got " + std::to_string(pattern.durationMs) + " ms");
    if (pattern.amplitude < Haptics::kMinAmplitude || pattern.amplitude > Haptics::kMaxAmplitude)
        throw engine::ArgumentOutOfRange(
            "amplitude", "haptics: the amplitude must be within 1..255, got " + std::to_string(pattern.amplitude));
}
}  // namespace

void Haptics::Vibrate(int32_t durationMs, int32_t amplitude) {
    const HapticPattern pattern{durationMs, amplitude};
    // Comes before the enabled test, so a bad value throws even while vibrations are off.
    Check(pattern);
    if (_enabled) Play(pattern, std::nullopt);
}

void Haptics::PlayPreset(HapticPreset kind) {
    if (_enabled) Play(Preset(kind), kind);
}

// The enumerator is the index: Medium is 1, by default 40 ms at 160. at() throws std::out_of_range
// for a value outside the table.
HapticPattern Haptics::Preset(HapticPreset kind) const { return _presets.at(static_cast<size_t>(kind)); }

void Haptics::SetPreset(HapticPreset kind, HapticPattern pattern) {
    // Checked before storing, which lets PlayPreset play an entry without checking it.
    Check(pattern);
    _presets.at(static_cast<size_t>(kind)) = pattern;
}

}  // namespace platform
