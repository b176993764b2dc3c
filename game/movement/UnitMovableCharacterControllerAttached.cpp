/*
 * Run moves the controller while the mover is on and its direction is long enough. Move takes
 * Direction as input and overwrites it with the frame's displacement, so the direction has to be
 * set anew before the next Run. Setup starts a task that subscribes StopMoving to the unit's death
 * one frame later.
 */
#include "game/movement/UnitMovableCharacterControllerAttached.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/units/UnitDeath.h"

namespace game {

void UnitMovableCharacterControllerAttached::OnSetup() { engine::TaskScheduler::Run(StopOnDeathNextFrame()); }

engine::Task UnitMovableCharacterControllerAttached::StopOnDeathNextFrame() {
    const engine::Ref<UnitMovableCharacterControllerAttached> self(this);
    co_await engine::NextFrame{};
    if (!self || GetUnit() == nullptr) co_return;
    GetUnit()->unitDeath->OnDeath.Subscribe(this, &UnitMovableCharacterControllerAttached::StopMoving);
}

void UnitMovableCharacterControllerAttached::Run() {
    if (!_isOn || !IsMovingAllowed()) return;
    Move();
}

void UnitMovableCharacterControllerAttached::Move() {
    const float dt = engine::Time::deltaTime();
    // The configured speed, not Speed: pickups that change Speed do not change this mover.
    const float step = dt * GetUnit()->unitSettings.speed;
    const engine::Vector3 d = Direction();
    // With gravity the fall is a constant rate, not an acceleration: at 10 and a frame of 0.02 s
    // the unit drops 0.2. Without it, the direction's y is scaled like x and z.
    const float vertical = useGravity ? -(dt * gravity) : d.y * step;
    SetDirection({d.x * step, vertical, d.z * step});
    characterController->Move(Direction());
}

RANKFIRE_COMPONENT(UnitMovableCharacterControllerAttached) {
    t.Base<UnitMovable>()
        .Field("characterController", &UnitMovableCharacterControllerAttached::characterController)
        .Field("gravity", &UnitMovableCharacterControllerAttached::gravity)
        .Field("useGravity", &UnitMovableCharacterControllerAttached::useGravity);
}

}  // namespace game
