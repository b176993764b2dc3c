#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "game/units/presentation/HandsInverseKinematicHolder.h"

namespace game {

class Weapon;
class WeaponContainer;

// Puts the unit's hands on a two-handed weapon's grips, and takes them off for a one-handed one.
class UnitSetAnimationStateByWeaponType : public engine::Component {
public:
    engine::Ref<engine::Transform> modelRoot;  // the root of the unit's body model
    engine::Ref<WeaponContainer> weaponContainer;

    void DecideState(Weapon* weapon);
    HandsInverseKinematicHolder* KinematicHolder() const { return _kinematicHolder.Get(); }

    void OnEnable() override;
    void OnDisable() override { _onChanged.Reset(); }

private:
    engine::Ref<HandsInverseKinematicHolder> _kinematicHolder;
    engine::Subscription _onChanged;
};

}  // namespace game
