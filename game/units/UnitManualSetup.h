#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class UnitRespawn;
class UnitHealth;
class UnitAudio;
class UnitDeath;
class UnitAttack;
class UnitMovable;
class UnitAnimator;
class UnitDamageable;

// The designer's wiring of a unit: its model and its eight core components.
class UnitManualSetup : public engine::Component {
public:
    engine::Ref<engine::Transform> modelTransform;
    engine::Ref<UnitRespawn> unitRespawn;
    engine::Ref<UnitHealth> unitHealth;
    engine::Ref<UnitAudio> unitAudio;
    engine::Ref<UnitDeath> unitDeath;
    engine::Ref<UnitAttack> unitAttack;
    engine::Ref<UnitMovable> unitMovable;
    engine::Ref<UnitAnimator> unitAnimator;
    engine::Ref<UnitDamageable> unitDamageable;
};

}  // namespace game
