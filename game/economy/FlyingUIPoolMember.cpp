/*
 * Follows one coin flight at a time, from OnStartMove to the landing at the end of Cycle. Each
 * start takes a new number from _cycle, and a waiting coroutine lands the coin only if its own
 * number is still the current one. Both the landing and the early end of a flight pay through
 * AddMoney, which adds nothing unless the settings ask for it.
 */
#include "game/economy/FlyingUIPoolMember.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/economy/MoneySugar.h"

namespace game {

void FlyingUIPoolMember::OnStartMove(engine::Tween scale, engine::Tween move, float duration, FlyingUIIcon* coinIcon,
                                     FlyingUISpawnSettings& settings) {
    if (_isMoving) {
        engine::Log::Warning("You should increase number of ui coins in pool");
        _scale.Kill();
        _move.Kill();
        AddMoney(settings);
    }
    _scale = scale;
    _move = move;
    _isMoving = true;
    // Bound to the coin: a coin switched off mid-flight stays marked as moving, and pays when handed out again.
    engine::TaskScheduler::RunBound(*this, Cycle(duration, engine::Ref<FlyingUIIcon>(coinIcon),
                                                 engine::Ref<FlyingUISpawnSettings>(&settings), ++_cycle));
}

engine::Task FlyingUIPoolMember::Cycle(float duration, engine::Ref<FlyingUIIcon> coinIcon,
                                       engine::Ref<FlyingUISpawnSettings> settings, uint32_t flight) {
    co_await engine::Seconds{duration};
    // If flight 1 is cut short by flight 2, _cycle is 2 when the first wait ends, so it returns
    // here and leaves _isMoving to flight 2.
    if (flight != _cycle) co_return;
    _isMoving = false;
    // Icon and settings may be gone after the wait, and a rain flight can start without an icon.
    if (FlyingUIIcon* icon = coinIcon.Get()) icon->Punch();
    if (const FlyingUISpawnSettings* landed = settings.Get()) AddMoney(*landed);
}

void FlyingUIPoolMember::AddMoney(const FlyingUISpawnSettings& settings) {
    if (settings.needMoneyChange) MoneySugar::Add(static_cast<float>(settings.moneyAddPerEach));
}

RANKFIRE_COMPONENT(FlyingUIPoolMember) { t.Base<PoolMember>(); }

}  // namespace game
