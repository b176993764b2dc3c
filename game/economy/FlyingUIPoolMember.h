#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/economy/FlyingUIIcon.h"
#include "game/economy/FlyingUISpawnSettings.h"
#include "game/pools/PoolMember.h"

namespace game {

// A pooled coin icon in flight: when its flight time is over it punches the money icon and, if its settings
// say so, pays its share.
class FlyingUIPoolMember : public PoolMember {
public:
    // Takes over the flight's two tweens and waits `duration` seconds of game time. A coin handed out again
    // while still flying (a pool too small) ends the old flight at once, paying for it, and warns.
    void OnStartMove(engine::Tween scale, engine::Tween move, float duration, FlyingUIIcon* coinIcon,
                     FlyingUISpawnSettings& settings);

    bool IsMoving() const { return _isMoving; }

private:
    engine::Task Cycle(float duration, engine::Ref<FlyingUIIcon> coinIcon, engine::Ref<FlyingUISpawnSettings> settings,
                       uint32_t flight);
    static void AddMoney(const FlyingUISpawnSettings& settings);

    bool _isMoving = false;
    // Which flight the running wait belongs to: the task library cancels nothing, so a wait of an ended flight
    // sees a newer number when it wakes and ends without a landing.
    uint32_t _cycle = 0;
    engine::Tween _scale;
    engine::Tween _move;
};

}  // namespace game
