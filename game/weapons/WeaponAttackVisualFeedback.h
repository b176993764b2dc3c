#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/effects/ParticleEffect.h"

namespace game {

class WeaponAttack;

// Plays a particle effect (a muzzle flash, a flame) at every attack that took effect; a looping one stops when
// the attack is disposed.
class WeaponAttackVisualFeedback : public engine::Component {
public:
    engine::Ref<WeaponAttack> weaponAttack;
    engine::Ref<engine::ParticleEffect> particleEffect;
    bool loopParticle = false;

    void PlayParticle();
    void StopParticle();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription _onPerformed;
    engine::Subscription _onDisposed;
};

}  // namespace game
