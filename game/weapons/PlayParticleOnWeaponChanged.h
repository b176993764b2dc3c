#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/effects/ParticleEffect.h"

namespace game {

class Weapon;
class WeaponContainer;

// Plays a particle effect (the evolution's burst) each time the container mounts a weapon.
class PlayParticleOnWeaponChanged : public engine::Component {
public:
    engine::Ref<WeaponContainer> weaponContainer;
    engine::Ref<engine::ParticleEffect> particleEffect;

    void PlayEffect(Weapon* weapon);

    void OnEnable() override;
    void OnDisable() override { _onChanged.Reset(); }

private:
    engine::Subscription _onChanged;
};

}  // namespace game
