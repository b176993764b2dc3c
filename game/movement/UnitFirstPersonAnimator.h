#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/movement/UnitFirstPersonMovable.h"
#include "game/units/UnitAnimator.h"

namespace game {

// Tells the animator whether the keyboard-moved unit is in the air.
class UnitFirstPersonAnimator final : public UnitAnimator {
public:
    static int32_t MidAirState();

    engine::Ref<UnitFirstPersonMovable> firstPersonMovable;

    void OnSetup() override;
};

}  // namespace game
