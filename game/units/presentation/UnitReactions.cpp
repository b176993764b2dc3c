/*
 * Small reactions to a unit's events: a heal restarts an effect object, a death switches an object
 * off or destroys the held weapon. Those three bind a callback in OnEnable through a subscription
 * that the class resets in OnDisable, so they react only while enabled.
 */
#include "game/units/presentation/UnitReactions.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void UnitParticleEffectOnHealed::OnEnable() {
    _onHealed.Bind(*unitHealth, unitHealth->OnUnitHealed, this, [this](int32_t) {
        engine::SceneObject* effect = _healEffect.Get();
        if (effect == nullptr) return;
        // Off first: an effect still active from the last heal would not restart from
        // SetActive(true) alone.
        effect->SetActive(false);
        effect->SetActive(true);
    });
}

void DisableOnUnitDeath::OnEnable() {
    _onDeath.Bind(*unitDeath, unitDeath->OnDeath, this, [this] { toDisable->SetActive(false); });
}

void UnitDisableWeaponOnDeath::OnEnable() {
    _onDeath.Bind(*unitDeath, unitDeath->OnDeath, this, [this] {
        // Looked up at the moment of death, so a weapon swapped in after OnEnable is the one
        // destroyed.
        const WeaponContainer* container = weaponContainer.Get();
        if (Weapon* weapon = container ? container->GetWeapon() : nullptr)
            engine::World::Current().Destroy(&weapon->GetSceneObject());
    });
}

RANKFIRE_COMPONENT(UnitParticleEffectOnHealed) {
    t.Field("unitHealth", &UnitParticleEffectOnHealed::unitHealth).Field("_healEffect", &UnitParticleEffectOnHealed::_healEffect);
}
RANKFIRE_COMPONENT(DisableOnUnitDeath) {
    t.Field("unitDeath", &DisableOnUnitDeath::unitDeath).Field("toDisable", &DisableOnUnitDeath::toDisable);
}
RANKFIRE_COMPONENT(UnitDisableWeaponOnDeath) {
    t.Field("unitDeath", &UnitDisableWeaponOnDeath::unitDeath)
        .Field("weaponContainer", &UnitDisableWeaponOnDeath::weaponContainer);
}
RANKFIRE_COMPONENT(StopUnitOnGameFinish) { t.Field("movable", &StopUnitOnGameFinish::movable); }

}  // namespace game
