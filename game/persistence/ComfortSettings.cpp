/*
 * Converts the player's choices to stored integers and back. Volumes travel as whole percents and
 * switches as 0 or 1, and their reads pass a range check that falls back to a default; the frame
 * rate cap is left to FrameRateCap. Percent is the one rounding rule for storing, muting and
 * printing, so a volume that would be stored as 0 also counts as muted.
 */
#include "game/persistence/ComfortSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/persistence/FrameRateCap.h"
#include "platform/Services.h"

namespace game {

namespace {

constexpr int32_t kFull = 100;

// The stored integer under `key` when it lies in min .. max; else `fallback` (an out-of-range one named).
int32_t StoredInRange(const char* key, int32_t min, int32_t max, int32_t fallback) {
    platform::StoredSettings& settings = platform::Services::Settings();
    // A missing key just means never chosen, so it is not logged.
    if (!settings.HasKey(key)) return fallback;
    const int32_t stored = settings.GetInt(key);
    if (stored >= min && stored <= max) return stored;
    engine::Log::Error(std::string("stored settings: \"") + key + "\" is " + std::to_string(stored) + ", not " +
                       std::to_string(min) + " .. " + std::to_string(max) + "; read as " +
                       std::to_string(fallback));
    return fallback;
}

// A stored 35 reads as 0.35; a stored 140 is logged and reads as 1. The cast comes before the
// division, which in integers would give 0 for everything below 100.
float StoredVolume(const char* key) { return static_cast<float>(StoredInRange(key, 0, kFull, kFull)) / kFull; }
bool StoredSwitch(const char* key, bool fallback) { return StoredInRange(key, 0, 1, fallback ? 1 : 0) == 1; }

int32_t Percent(float volume) {
    // Clamping does not remove a NaN, and rounding one has no specified result. Infinities take
    // this path too, so positive infinity becomes silence, not full volume.
    if (!std::isfinite(volume)) return 0;
    // 0.256 becomes 26 and 1.7 becomes 100.
    return static_cast<int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFull));
}

std::string PercentText(float volume) {
    // Two decimals: the stored steps, shown as the 0 .. 1 the game uses.
    const int32_t p = Percent(volume);
    // A remainder below ten needs a leading zero: 5 percent gives "0.05" and 100 percent "1.00".
    const std::string hundredths = std::to_string(p % kFull);
    return std::to_string(p / kFull) + "." + (hundredths.size() < 2 ? "0" : "") + hundredths;
}

}  // namespace

ComfortSettings ComfortSettings::Stored() {
    ComfortSettings s;
    s.masterVolume = StoredVolume(kMasterVolumeKey);
    s.musicVolume = StoredVolume(kMusicVolumeKey);
    s.effectsVolume = StoredVolume(kEffectsVolumeKey);
    s.unmutedMasterVolume = StoredVolume(kUnmutedMasterVolumeKey);
    s.cameraShake = StoredSwitch(kCameraShakeKey, true);
    s.vibration = StoredSwitch(kVibrationKey, true);
    s.leftHandedJoystick = StoredSwitch(kLeftHandedJoystickKey, false);
    s.frameRateCap = FrameRateCap::Stored();
    return s;
}

void ComfortSettings::Store() const {
    platform::StoredSettings& settings = platform::Services::Settings();
    settings.SetInt(kMasterVolumeKey, Percent(masterVolume));
    settings.SetInt(kMusicVolumeKey, Percent(musicVolume));
    settings.SetInt(kEffectsVolumeKey, Percent(effectsVolume));
    settings.SetInt(kUnmutedMasterVolumeKey, Percent(unmutedMasterVolume));
    settings.SetInt(kCameraShakeKey, cameraShake ? 1 : 0);
    settings.SetInt(kVibrationKey, vibration ? 1 : 0);
    settings.SetInt(kLeftHandedJoystickKey, leftHandedJoystick ? 1 : 0);
    // No cap is stored as a missing key, so an earlier cap has to be deleted or it would stay in
    // the store.
    if (frameRateCap) FrameRateCap::Store(*frameRateCap);
    else platform::Services::Settings().DeleteKey(FrameRateCap::kKey);
}

void ComfortSettings::ToggleMute() {
    // Tested as a percent: 0.004 rounds to 0 and counts as muted, so the toggle then raises the
    // volume.
    if (Percent(masterVolume) > 0) {
        unmutedMasterVolume = masterVolume;
        masterVolume = 0.0f;
    } else {
        // Muting at 0.7 and toggling again gives 0.7. A remembered volume that rounds to 0 is
        // replaced by full, so unmuting is always audible in the stored percent.
        masterVolume = Percent(unmutedMasterVolume) > 0 ? unmutedMasterVolume : 1.0f;
    }
}

// Volumes print as they would be stored. The volume remembered for unmuting is not listed.
std::vector<std::string> ComfortSettings::Lines() const {
    auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    return {
        std::string(kMasterVolumeKey) + " " + PercentText(masterVolume),
        std::string(kMusicVolumeKey) + " " + PercentText(musicVolume),
        std::string(kEffectsVolumeKey) + " " + PercentText(effectsVolume),
        std::string(kCameraShakeKey) + " " + onOff(cameraShake),
        std::string(kVibrationKey) + " " + onOff(vibration),
        std::string(FrameRateCap::kKey) + " " + (frameRateCap ? std::to_string(*frameRateCap) : std::string("none")),
        std::string(kLeftHandedJoystickKey) + " " + onOff(leftHandedJoystick),
    };
}

}  // namespace game
