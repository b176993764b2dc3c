#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/frame/MonoInstallable.h"
#include "game/spawning/UnitSpawner.h"

namespace game {

// Sets off its spawner once, the first time the player's unit walks into its own trigger collider.
class InvokeUnitSpawnerTrigger : public MonoInstallable {
public:
    engine::Ref<UnitSpawner> unitSpawner;
    bool destroy = false;  // remove the trigger's object after firing instead of only its collider
    engine::Ref<engine::Collider> collider;  // its own, found at first enabling

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnFirstEnable() override;
};

}  // namespace game
