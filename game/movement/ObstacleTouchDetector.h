#pragma once
#include "engine/core/Event.h"
#include "engine/physics/ControllerColliderHit.h"
#include "game/frame/SmartScript.h"

namespace game {

// Marks the colliders that count as obstacles.
class ObstacleColliderMark final : public SmartScript {};

// Reports when the character controller on its object bumps into a marked obstacle during a move.
class ObstacleTouchDetector final : public SmartScript {
public:
    engine::Event<> TouchedObstacle;

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};

}  // namespace game
