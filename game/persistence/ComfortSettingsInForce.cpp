/*
 * Holds one process-wide set of settings and pushes it to audio, camera shake, haptics and
 * joysticks. Load and Change both take the values from the store, apply them and only then raise
 * the event, so a listener finds Current() and those systems already updated.
 */
#include "game/persistence/ComfortSettingsInForce.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "game/camera/CameraShaker.h"
#include "platform/Services.h"

namespace game {

namespace {

ComfortSettings g_current;
engine::Event<> g_changed;

}  // namespace

// This refers to the live set; to edit it, copy it and pass the copy to Change.
const ComfortSettings& ComfortSettingsInForce::Current() { return g_current; }

engine::Event<>& ComfortSettingsInForce::Changed() { return g_changed; }

void ComfortSettingsInForce::Load() {
    g_current = ComfortSettings::Stored();
    PutInForce();
    g_changed.Invoke();
}

void ComfortSettingsInForce::Change(const ComfortSettings& next) {
    next.Store();
    // As stored, so that what plays is what the next launch reads back.
    g_current = ComfortSettings::Stored();
    PutInForce();
    g_changed.Invoke();
}

void ComfortSettingsInForce::Reset() {
    // Audio and haptics keep their state and Changed is not raised, so no world or haptics service
    // is needed.
    g_current = {};
    CameraShaker::SetShakeEnabled(g_current.cameraShake);
    engine::Joystick::SetLeftHanded(g_current.leftHandedJoystick);
}

void ComfortSettingsInForce::PutInForce() {
    // Without a world the volumes only wait in g_current until another call applies them.
    if (engine::World::Exists()) {
        engine::AudioSystem& audio = engine::AudioSystem::Get();
        audio.SetMasterVolume(g_current.masterVolume);
        audio.SetGroupVolume(engine::AudioGroup::Music, g_current.musicVolume);
        audio.SetGroupVolume(engine::AudioGroup::Effects, g_current.effectsVolume);
    }
    CameraShaker::SetShakeEnabled(g_current.cameraShake);
    platform::Services::Haptics().SetEnabled(g_current.vibration);
    engine::Joystick::SetLeftHanded(g_current.leftHandedJoystick);
}

}  // namespace game
