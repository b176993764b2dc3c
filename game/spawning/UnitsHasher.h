#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frame/ILazy.h"
#include "game/frame/SmartScript.h"
#include "game/units/Unit.h"
#include "game/units/UnitDeath.h"

namespace game {

// The enemy units present when it was enabled, each dropped from the list when it dies.
class UnitsHasher : public SmartScript, public ILazy {
public:
    void OnEnable() override;
    void OnDisable() override;

    void RemoveDeadEnemyFromList(EnemyUnit* e);

    const std::vector<engine::Ref<EnemyUnit>>& Enemies() const { return _enemies; }

private:
    struct DeathWatch {
        engine::Ref<UnitDeath> death;
        engine::EventToken token = 0;
    };

    std::vector<engine::Ref<EnemyUnit>> _enemies;
    // Kept apart from the list: an enemy that died and left the list is still unsubscribed on disabling.
    std::vector<DeathWatch> _watches;
};

}  // namespace game
