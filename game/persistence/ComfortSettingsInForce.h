#pragma once
#include "engine/core/Event.h"
#include "game/persistence/ComfortSettings.h"

namespace game {

// The comfort settings the game plays by now, one set for the process: read from the store at the start of a
// session, changed by the settings window and the mute key, and honoured at once by the current world's audio,
// every camera shaker, the haptics and every joystick.
class ComfortSettingsInForce {
public:
    ComfortSettingsInForce() = delete;

    static const ComfortSettings& Current();
    // Raised once the settings in force have changed (Load, Change): what shows them follows.
    static engine::Event<>& Changed();
    // Reads the stored settings and puts them in force. Needs the stored settings and haptics installed.
    static void Load();
    // Stores `next` and puts it in force.
    static void Change(const ComfortSettings& next);
    // Puts Current() in force again: on a new world's audio, say.
    static void PutInForce();
    // Back to the defaults in memory, the store untouched: what a process starts with. For tests.
    static void Reset();
};

}  // namespace game
