#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/units/Unit.h"
#include "game/weapons/attacks/OverlapSettings.h"
#include "game/weapons/hits/ProjectileType.h"

namespace game {

class WeaponProjectileAttack;

// A fired projectile: explosive ones hit everything in their volume on contact, bullets what they touch.
class ProjectileVariant : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigidbody;  // takes the launch force
    ProjectileType projectileType = ProjectileType::Explosive;
    bool ignoreSenderDamage = false;  // the explosion spares the unit that fired it
    OverlapSettings overlapSettings;  // the explosion volume
    engine::Ref<game::Unit> sender;   // set at launch
    engine::Ref<WeaponProjectileAttack> projectileAttack;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void ExplosiveVisit();
    void SearchForTargets() { OverlapExt::PerformOverlap(overlapSettings); }

    virtual void OnAnyCollisionEnter(engine::SceneObject& /*other*/) {}
    virtual void OnTargetCollisionEnter(engine::SceneObject& /*other*/) {}
};

}  // namespace game
