#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/ShakeProfile.h"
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

    // Takes from the launcher what the hit needs, so that a projectile in flight still counts when its launcher
    // or the unit that fired it is gone before the impact.
    void Launch(game::Unit& from, WeaponProjectileAttack& attack);
    // The unit that fired it; none once that unit is gone.
    game::Unit* Sender() const { return sender.Get(); }
    // The launcher's damage per hit when it was fired.
    int32_t Damage() const { return _damage; }
    // The launcher's camera shake when it was fired; may be none.
    ShakeProfile* LaunchShake() const { return _shakeProfile.Get(); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void ExplosiveVisit();
    void SearchForTargets() { OverlapExt::PerformOverlap(overlapSettings); }

    virtual void OnAnyCollisionEnter(engine::SceneObject& /*other*/) {}
    virtual void OnTargetCollisionEnter(engine::SceneObject& /*other*/) {}

private:
    bool _launched = false;
    int32_t _damage = 0;
    engine::Ref<ShakeProfile> _shakeProfile;
};

}  // namespace game
