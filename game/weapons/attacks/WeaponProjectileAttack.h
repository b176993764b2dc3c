#pragma once
#include <cstdint>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "game/weapons/QRayContainer.h"
#include "game/weapons/attacks/OverlapSettings.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

enum class SearchType : int32_t { Overlap = 0, QRay = 1 };

// Fires a physical projectile when the scanners or an overlap query see a target; the projectile deals the
// damage when it collides.
class WeaponProjectileAttack : public WeaponAttack {
public:
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    float forcePower = 10.0f;
    engine::Ref<engine::Transform> projectileSpawnPoint;  // where projectiles appear, flying along its forward
    engine::content::TemplateRef bulletRigidbody;         // a template carrying a ProjectileVariant
    SearchType searchType = SearchType::Overlap;
    OverlapSettings overlapSettings;

    void OnSetup() override { WhenOwnerKnown(); }
    void SetupComponent(game::Unit& unit);
    bool TryPerformProjectileAttack();
    void SearchForEnemies();

protected:
    void OnOwnerKnown(game::Unit& owner) override { SetupComponent(owner); }

    engine::Ref<QRayContainer> _qRayContainer;
    bool _isHit = false;
};

// The projectile attack's firing routine.
class WeaponProjectileAttackBaseBehaviour : public WeaponProjectileAttack {
public:
    void PerformAttack() override { RunFiringRoutine(); }

protected:
    engine::Task AttackEffect(float recovery) override;
};

}  // namespace game
