/*
 * Copies the light, medium and heavy vibration values from the settings into the platform's
 * haptics at start. The presets in force are read first, so that a rejected value can be undone as
 * a whole before the failure is passed on.
 */
#include "game/presentation/QHaptic.h"

#include <array>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "game/presentation/HapticSettings.h"
#include "platform/Services.h"

namespace game {

void QHaptic::Start() {
    const HapticSettings& settings = HapticSettings::Require();
    struct Entry {
        platform::HapticPreset kind;
        const char* name;
        platform::HapticPattern pattern;
    };
    const std::array<Entry, 3> entries{{
        {platform::HapticPreset::Light, "light", {settings.lightDuration, settings.lightAmplitude}},
        {platform::HapticPreset::Medium, "medium", {settings.mediumDuration, settings.mediumAmplitude}},
        {platform::HapticPreset::Heavy, "heavy", {settings.heavyDuration, settings.heavyAmplitude}},
    }};
    platform::Haptics& haptics = platform::Services::Haptics();
    std::array<platform::HapticPattern, 3> before{};
    // Read before the first change; later the old values would be partly overwritten.
    for (std::size_t i = 0; i < entries.size(); ++i) before[i] = haptics.Preset(entries[i].kind);
    for (const Entry& entry : entries) {
        try {
            // If medium is rejected, light has already changed. The handler writes back all three,
            // which leaves the untouched heavy as it was.
            haptics.SetPreset(entry.kind, entry.pattern);
        } catch (const engine::Failure& e) {
            // All three or none: a game that vibrates half by the new values is harder to mend.
            for (std::size_t i = 0; i < entries.size(); ++i) haptics.SetPreset(entries[i].kind, before[i]);
            // The name tells which preset failed, and the original message follows it.
            throw engine::Failure("HapticSettings, the " + std::string(entry.name) + " preset: " + e.what());
        }
    }
}

RANKFIRE_COMPONENT(QHaptic) {}

}  // namespace game
