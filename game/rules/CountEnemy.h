#pragma once
#include "engine/core/Ref.h"
#include "game/frame/MonoInstallable.h"
#include "game/units/Unit.h"
#include "game/units/UnitDeath.h"

namespace game {

// Lists its enemy in the level's EnemiesCounter on the first enabling and takes it off when the enemy dies.
class CountEnemy : public MonoInstallable {
public:
    engine::Ref<EnemyUnit> enemyUnit;
    engine::Ref<UnitDeath> unitDeath;

protected:
    void OnFirstEnable() override;
};

}  // namespace game
