#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The player's comfort choices, kept in the stored settings (integers: volumes as percent, switches as 0 or 1)
// so that every launch keeps them. A value never chosen reads as its default.
struct ComfortSettings {
    static constexpr const char* kMasterVolumeKey = "MasterVolume";
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    // The master volume that M gives back after muting.
    static constexpr const char* kUnmutedMasterVolumeKey = "UnmutedMasterVolume";
    static constexpr const char* kCameraShakeKey = "CameraShake";
    static constexpr const char* kVibrationKey = "Vibration";
    static constexpr const char* kLeftHandedJoystickKey = "LeftHandedJoystick";

    // 0 .. 1, in steps of a hundredth as stored.
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    float unmutedMasterVolume = 1.0f;
    bool cameraShake = true;
    bool vibration = true;
    bool leftHandedJoystick = false;
    // Frames per second in the window (FrameRateCap's choices); none: not capped.
    std::optional<int32_t> frameRateCap;

    // What the stored settings hold. A stored value out of its range is named in the error log and read as the
    // default, left in the store until the player's next choice replaces it.
    static ComfortSettings Stored();
    // Writes every value; volumes are clamped to 0 .. 1 and rounded to the percent.
    void Store() const;

    // Master volume to 0, or back to what it was before (full when that was 0 too).
    void ToggleMute();

    // One "name value" line each, in a fixed order: what `rankfire --settings` prints.
    std::vector<std::string> Lines() const;

    bool operator==(const ComfortSettings&) const = default;
};

}  // namespace game
