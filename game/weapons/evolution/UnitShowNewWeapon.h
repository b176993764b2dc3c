#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "game/units/UnitDeath.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

// Shows each new weapon's model spinning above the unit for about three seconds.
class UnitShowNewWeapon : public engine::Component {
public:
    engine::Ref<WeaponContainer> weaponContainer;
    engine::Ref<UnitDeath> unitDeath;
    engine::Ref<engine::SceneObject> _showNewWeaponEffect;  // restarted at each demonstration
    // Metres above the unit's feet where the model spins: it must clear the unit's head and its held weapon,
    // or it reads as a second weapon in the hand.
    float heightAboveUnit = 1.3f;

    void OnEnable() override;
    void OnDisable() override;

    void ShowNewWeapon(Weapon& weapon);
    // Removes the model of the running demonstration at once.
    void DisposeDemonstration();
    engine::Transform* CurrentShowModel() const { return _currentShowModel.Get(); }

private:
    engine::Task Demonstrate(engine::Ref<engine::Transform> model);

    engine::Ref<engine::Transform> _currentShowModel;
    engine::Subscription _onWeaponChanged, _onDeath;
};

}  // namespace game
