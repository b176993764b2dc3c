/*
 * Plays vibrations on a game controller through SDL and falls back to recording them. Play asks
 * HasController at each vibration, which keeps the open controller while it is attached and
 * otherwise searches for another. If SDL's controller support failed to start, the recording path
 * is the only one used.
 */
#include "platform/ControllerRumbleHaptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace platform {

ControllerRumbleHaptics::ControllerRumbleHaptics() {
    _subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_subsystem)
        engine::Log::Warning(std::string("haptics: no game controller support, vibrations are only recorded: ") +
                             SDL_GetError());
}

ControllerRumbleHaptics::~ControllerRumbleHaptics() {
    // Closed before the subsystem quits, as the handle belongs to it.
    if (_controller != nullptr) SDL_GameControllerClose(_controller);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The amplitude must not exceed 255 or the cast wraps: 256 * 257 = 65792 would become 256.
uint16_t ControllerRumbleHaptics::MotorStrength(int32_t amplitude) {
    // 1..255 onto the motors' 0..65535, so 255 is full strength; 257 * 255 = 65535.
    return static_cast<uint16_t>(amplitude * 257);
}

bool ControllerRumbleHaptics::HasController() {
    if (!_subsystem) return false;
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller)) return true;
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    // Refreshes SDL's view of the devices before they are counted.
    SDL_GameControllerUpdate();
    // A controller that fails to open leaves the pointer null, and the loop tries the next.
    for (int i = 0; i < SDL_NumJoysticks() && _controller == nullptr; ++i)
        if (SDL_IsGameController(i)) _controller = SDL_GameControllerOpen(i);
    return _controller != nullptr;
}

void ControllerRumbleHaptics::Play(HapticPattern pattern, std::optional<HapticPreset> preset) {
    if (HasController()) {
        const uint16_t strength = MotorStrength(pattern.amplitude);
        // A controller without motors answers -1; the vibration is then kept like one without a controller.
        if (SDL_GameControllerRumble(_controller, strength, strength, static_cast<uint32_t>(pattern.durationMs)) == 0)
            return;
    }
    RecordingHaptics::Play(pattern, preset);
}

}  // namespace platform
