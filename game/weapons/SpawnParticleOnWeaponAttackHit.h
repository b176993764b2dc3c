#pragma once
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/RaycastHit.h"

namespace game {

class WeaponRaycastAttack;

// Leaves a mark (an impact puff, a decal) where a ray of the attack met something that is not a target. The
// mark comes from the pool; it carries what returns it there.
class SpawnParticleOnWeaponAttackHit : public engine::Component {
public:
    engine::Ref<WeaponRaycastAttack> raycastAttack;
    engine::content::TemplateRef decal;

    void SpawnDecal(const engine::RaycastHit& hit);

    void OnEnable() override;
    void OnDisable() override { _onMissed.Reset(); }

private:
    engine::Subscription _onMissed;
};

}  // namespace game
