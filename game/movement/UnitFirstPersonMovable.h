#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "game/movement/GroundCheckParameters.h"
#include "game/units/UnitMovable.h"

namespace game {

// Keyboard movement relative to the unit's own facing, with gravity and a jump on space.
class UnitFirstPersonMovable : public UnitMovable, public ITarnRun {
public:
    static constexpr const char* Horizontal = "Horizontal";
    static constexpr const char* Vertical = "Vertical";

    engine::Ref<engine::CharacterController> characterController;
    float gravityForce = -27.0f;  // units per second squared
    float jumpForce = 1.8f;       // jump height in units
    GroundCheckParameters groundCheck;

    engine::Event<> OnMidAir;
    engine::Event<> OnGround;
    engine::Event<> OnJumpPerformed;

    bool IsMoving() const { return moveX != 0.0f || moveZ != 0.0f; }
    bool IsGrounded() const;
    // Only the vertical part is ever used.
    engine::Vector3 Velocity() const { return velocity; }

    void Run() override;

private:
    engine::Vector3 velocity = engine::Vector3::zero();
    float moveX = 0.0f, moveZ = 0.0f;
    bool cachedGroundedStatus = false;
    float cachedDeltaTime = 0.0f;
};

}  // namespace game
