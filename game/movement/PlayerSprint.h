#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/frame/TarnCache.h"
#include "game/movement/UnitFirstPersonMovable.h"

namespace game {

// Faster while left shift is held, starting only on the key-down frame while moving.
class PlayerSprint final : public TarnCache, public ITarnInit, public ITarnRun {
public:
    engine::Ref<UnitFirstPersonMovable> firstPersonMovable;
    float speedMultiplier = 1.5f;

    engine::Event<> OnSprintStarted;
    // Raised every frame the unit stands still; listeners must take repeats.
    engine::Event<> OnSprintEnded;

    float GetSpeedMultiplier() const { return speedMultiplier; }

    // Captures the speeds a frame later, once the unit's settings are applied.
    void Init() override;
    void Run() override;

private:
    engine::Task CaptureSpeedsNextFrame();

    float regularSpeed = 0.0f;
    float effectedSpeed = 0.0f;
    bool _speedsCaptured = false;
};

}  // namespace game
