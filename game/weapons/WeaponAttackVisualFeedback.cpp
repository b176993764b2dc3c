/*
 * Ties a particle effect to an attack's events while the component is enabled. OnEnable binds the
 * performed event to PlayParticle and, for a looping effect, the disposed event to StopParticle;
 * OnDisable drops both.
 */
#include "game/weapons/WeaponAttackVisualFeedback.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

void WeaponAttackVisualFeedback::OnEnable() {
    WeaponAttack* attack = weaponAttack.Get();
    if (attack == nullptr) return;
    _onPerformed.Bind(*attack, attack->OnAttackPerformed, this, [this] { PlayParticle(); });
    // The flag is read at enabling, so changing it later alters the binding only at the next
    // OnEnable.
    if (loopParticle) _onDisposed.Bind(*attack, attack->OnAttackDisposed, this, [this] { StopParticle(); });
}

void WeaponAttackVisualFeedback::OnDisable() {
    _onPerformed.Reset();
    _onDisposed.Reset();
}

void WeaponAttackVisualFeedback::PlayParticle() {
    if (engine::ParticleEffect* effect = particleEffect.Get()) effect->Play();
}

void WeaponAttackVisualFeedback::StopParticle() {
    if (engine::ParticleEffect* effect = particleEffect.Get()) effect->Stop();
}

RANKFIRE_COMPONENT(WeaponAttackVisualFeedback) {
    t.Field("weaponAttack", &WeaponAttackVisualFeedback::weaponAttack)
        .Field("particleEffect", &WeaponAttackVisualFeedback::particleEffect)
        .Field("loopParticle", &WeaponAttackVisualFeedback::loopParticle);
}

}  // namespace game
