#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace game {

class Weapon;
class WeaponAttack;

// A weapon's sound part: the shot of every attack that took effect, single shots or a loop that runs while the
// attacks go on and stops when one is disposed.
class WeaponAudio : public engine::Component {
public:
    engine::Ref<WeaponAttack> weaponAttack;  // the attack whose events it follows
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> weaponShot;
    engine::Ref<engine::AudioClip> weaponClipIsEmpty;
    bool playSoundLoop = false;  // the shot is a loop (flamethrower-like) rather than single shots

    Weapon* GetWeapon() const { return _weapon.Get(); }
    void SetWeapon(Weapon* weapon) { _weapon = weapon; }
    void Setup(Weapon& weapon) { SetWeapon(&weapon); }

    void PlayAttackSound();
    void StopAttackSound();
    void PlayEmptyClipSound();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<Weapon> _weapon;
    engine::Subscription _onPerformed;
    engine::Subscription _onDisposed;
};

}  // namespace game
