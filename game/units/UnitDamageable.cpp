#include "game/units/UnitDamageable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/units/Unit.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/WeaponContainer.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "platform/Services.h"

namespace game {

void UnitDamageable::ApplyDamage(game::Unit* sender, int32_t damage) {
    if (!CanApplyDamage()) return;
    if (damage < 0) throw engine::ArgumentOutOfRange("damage", "damage must not be negative");

    UnitHealth& health = *_unit->unitHealth;
    // Widened so that a hit on a unit near the lowest health cannot wrap around.
    const int64_t remaining = static_cast<int64_t>(health.Health()) - ProcessDamage(damage);
    health.SetHealth(remaining < 0 ? 0 : static_cast<int32_t>(remaining));
    // After the health write: its handlers still see the attacker of the hit before.
    health.lastAttacker = sender != nullptr ? &sender->GetSceneObject() : nullptr;

    if (dynamic_cast<const PlayerUnit*>(sender) != nullptr) PlayHaptics(*sender);

    OnDamageApplied.Invoke(damage);
    if (health.Health() <= 0 && sender != nullptr) sender->unitAttack->OnKillPerformed.Invoke();
}

bool UnitDamageable::CanApplyDamage() const {
    return !ignoreDamage && _unit->unitHealth->Health() > 0;
}

void UnitDamageable::PlayHaptics(const game::Unit& sender) {
    const WeaponAttack* attack = sender.GetSceneObject().GetComponentInChildren<WeaponAttack>();
    const Weapon* weapon = attack ? attack->GetWeapon() : nullptr;
    const WeaponPreset* preset = weapon ? weapon->weaponSettings.weaponPreset.Get() : nullptr;
    if (preset == nullptr) {
        // A shot under way when the weapon was put away (the dance, a death): nothing to vibrate with.
        const WeaponContainer* container = sender.GetSceneObject().GetComponentInChildren<WeaponContainer>();
        if (container != nullptr && container->WeaponWasPutAway()) return;
        // A configuration error of the player's template; the hit itself still counts in full.
        engine::Log::Error("the player unit \"" + sender.GetName() + "\" has no weapon preset in its tree to vibrate with");
        return;
    }
    engine::Log::Info("Haptic");
    if (preset->hapticDuration >= 1 && preset->hapticPower >= 1)
        platform::Services::Haptics().Vibrate(preset->hapticDuration, preset->hapticPower);
}

int32_t UnitBossDamageable::ProcessDamage(int32_t damage) {
    return damageDivisor == 0 ? 0 : damage / damageDivisor;
}

int32_t UnitMultiplierDamageable::ProcessDamage(int32_t damage) {
    return engine::Mathf::RoundToEvenInt(damageMultiplier * static_cast<float>(damage));
}

RANKFIRE_COMPONENT(UnitDamageable) { t.Field("ignoreDamage", &UnitDamageable::ignoreDamage); }
RANKFIRE_COMPONENT(UnitBossDamageable) {
    t.Base<UnitDamageable>().Field("damageDivisor", &UnitBossDamageable::damageDivisor);
}
RANKFIRE_COMPONENT(UnitMultiplierDamageable) {
    t.Base<UnitDamageable>().Field("damageMultiplier", &UnitMultiplierDamageable::damageMultiplier);
}

}  // namespace game
