/*
 * Plays a particle effect when the weapon container reports a change. The weapon passed with the
 * event is ignored, because only the moment counts.
 */
#include "game/weapons/PlayParticleOnWeaponChanged.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

void PlayParticleOnWeaponChanged::OnEnable() {
    WeaponContainer* container = weaponContainer.Get();
    // Without a container nothing is bound, and only a direct PlayEffect call starts the effect.
    if (container == nullptr) return;
    _onChanged.Bind(*container, container->OnWeaponChanged, this, [this](Weapon* weapon) { PlayEffect(weapon); });
}

void PlayParticleOnWeaponChanged::PlayEffect(Weapon* /*weapon*/) {
    if (engine::ParticleEffect* effect = particleEffect.Get()) effect->Play();
}

RANKFIRE_COMPONENT(PlayParticleOnWeaponChanged) {
    t.Field("weaponContainer", &PlayParticleOnWeaponChanged::weaponContainer)
        .Field("particleEffect", &PlayParticleOnWeaponChanged::particleEffect);
}

}  // namespace game
