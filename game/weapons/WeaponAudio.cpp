/*
 * Turns an attack's events into sound while the component is enabled. The performed event leads to
 * PlayAttackSound and the disposed event to StopAttackSound; in both, playSoundLoop separates
 * single shots from a looping clip. Start copies that flag to the source once.
 */
#include "game/weapons/WeaponAudio.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

void WeaponAudio::Start() {
    if (engine::AudioSource* source = audioSource.Get()) source->loop = playSoundLoop;
}

void WeaponAudio::OnEnable() {
    WeaponAttack* attack = weaponAttack.Get();
    // With no attack set nothing is bound; one assigned later is followed from the next enabling.
    if (attack == nullptr) return;
    _onPerformed.Bind(*attack, attack->OnAttackPerformed, this, [this] { PlayAttackSound(); });
    _onDisposed.Bind(*attack, attack->OnAttackDisposed, this, [this] { StopAttackSound(); });
}

void WeaponAudio::OnDisable() {
    _onPerformed.Reset();
    _onDisposed.Reset();
}

void WeaponAudio::PlayAttackSound() {
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) return;
    if (!playSoundLoop) {
        source->PlayOneShot(weaponShot.Get());
        return;
    }
    source->clip = weaponShot;
    source->Play();
}

void WeaponAudio::StopAttackSound() {
    // In single-shot mode the end of an attack must not stop the source while a shot still sounds.
    if (!playSoundLoop) return;
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void WeaponAudio::PlayEmptyClipSound() {
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(weaponClipIsEmpty.Get());
}

RANKFIRE_COMPONENT(WeaponAudio) {
    t.Field("weaponAttack", &WeaponAudio::weaponAttack)
        .Field("audioSource", &WeaponAudio::audioSource)
        .Field("weaponShot", &WeaponAudio::weaponShot)
        .Field("weaponClipIsEmpty", &WeaponAudio::weaponClipIsEmpty)
        .Field("playSoundLoop", &WeaponAudio::playSoundLoop);
}

}  // namespace game
