#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/units/UnitTag.h"

namespace game {

// Pulls its object to the player once the player touches its trigger volume (or StartMagnetize is called):
// magnetStartForce metres in the first frame, magnetForceIncrease times more every frame after, per frame and
// not per second. The pull never stops by itself.
class MagnetizeToPlayer : public engine::Component {
public:
    float magnetStartForce = 0.1f;      // metres
    float magnetForceIncrease = 1.01f;  // factor per frame

    // Finds the scene's player.
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void StartMagnetize() { _magnetForceFactor = magnetStartForce; }

private:
    engine::Ref<game::Player> _player;
    engine::Vector3 _magnetForce = engine::Vector3::zero();
    float _magnetForceFactor = 0.0f;  // metres this frame; 0 while still
};

}  // namespace game
