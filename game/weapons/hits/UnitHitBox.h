#pragma once
#include <cstdint>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tasks/Task.h"
#include "game/frame/MonoInstallable.h"
#include "game/units/Unit.h"
#include "game/weapons/hits/UnitDecalPreset.h"

namespace game {

class WeaponAttack;

// A collider of a unit's body that weapons hit; off while the unit is dead.
class UnitHitBox : public MonoInstallable {
public:
    engine::Ref<game::Unit> unit;
    engine::Ref<engine::Collider> hitBox;
    engine::Ref<UnitDecalPreset> decalPreset;

    game::Unit* GetUnit() const { return unit.Get(); }
    void EnableCollider() { hitBox->SetEnabled(true); }
    void DisableCollider() { hitBox->SetEnabled(false); }

    // A body hit without a hit point: a decal at the body facing the attacker, then the damage.
    void DefaultOverlapVisit(game::Unit& sender, const WeaponAttack& weapon, int32_t damageMultiplier);
    // The same for `damage` from `sender`, or from an attacker already gone (nullptr): then the decal is not
    // turned and no one is credited.
    void BodyHit(game::Unit* sender, int32_t damage);
    // A hit with a ray: the damage, then the decal where the ray met the body.
    void DefaultRaycastVisit(game::Unit& sender, const WeaponAttack& weapon, const engine::content::TemplateRef& decal,
                             const engine::RaycastHit& hit, int32_t damageMultiplier);

    // From the global pool, without spawn events; an empty template spawns nothing (nullptr).
    static engine::SceneObject* SpawnDecal(const engine::content::TemplateRef& decal, const engine::RaycastHit& hit);
    static engine::SceneObject* SpawnDecal(const engine::content::TemplateRef& decal, engine::Vector3 position,
                                           engine::Quaternion rotation);

    virtual void OnSetup() {}
    virtual void OnDefaultRaycastVisit(const WeaponAttack& /*weapon*/, const engine::RaycastHit& /*hit*/) {}

protected:
    UnitHitBox() = default;
    // Waits a frame for the unit to be installed, then follows its death and respawn.
    void OnFirstEnable() override;

private:
    engine::Task FollowUnitNextFrame();
};

}  // namespace game
