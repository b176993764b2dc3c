#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"

namespace game {

// Heals the unit by a fixed amount for every kill it makes, while enabled.
class UnitHealOnKillPerformed : public engine::Component {
public:
    engine::Ref<UnitAttack> unitAttack;
    engine::Ref<UnitHealth> unitHealth;
    int32_t amount = 10;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription _onKill;
};

}  // namespace game
