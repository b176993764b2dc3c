/*
 * Each Run samples the ground, the two axes and the space key, updates a vertical velocity and
 * hands the character controller its moves: a vertical one every frame and a horizontal one only
 * while an axis is non-zero. The ground result and frame time are read once at the top and shared
 * by the rest of the frame. Exactly one of OnGround and OnMidAir is raised per frame, before the
 * controller moves.
 */
#include "game/movement/UnitFirstPersonMovable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/Unit.h"

namespace game {

bool UnitFirstPersonMovable::IsGrounded() const {
    return engine::PhysicsWorld::Get().CheckSphere(groundCheck.groundCheckSphere->Position(), groundCheck.groundDistance,
                                                   groundCheck.groundMask);
}

void UnitFirstPersonMovable::Run() {
    cachedGroundedStatus = IsGrounded();
    cachedDeltaTime = engine::Time::deltaTime();
    moveX = engine::Input::GetAxis(Horizontal);
    moveZ = engine::Input::GetAxis(Vertical);
    const engine::Transform& body = *GetUnit()->cachedTransform;
    // Not normalised: a diagonal moves up to sqrt(2) faster.
    SetDirection(body.Right() * moveX + body.Forward() * moveZ);

    velocity.y += gravityForce * cachedDeltaTime;
    if (cachedGroundedStatus) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
            // The take-off speed for a given height: with 1.8 and -27 it is sqrt(97.2), about 9.86
            // units per second. The product must not be negative, so gravityForce has to stay
            // below zero while jumpForce is positive.
            velocity.y = engine::Mathf::Sqrt(jumpForce * -2.0f * gravityForce);
            OnJumpPerformed.Invoke();
        }
        // Keeps the unit pressed to the ground.
        if (velocity.y < 0.0f) velocity.y = -2.0f;
        // Also raised in the frame of a jump, after OnJumpPerformed, because the ground was
        // sampled before it.
        OnGround.Invoke();
    } else {
        OnMidAir.Invoke();
    }
    characterController->stepOffset = cachedGroundedStatus ? 0.25f : 0.0f;
    characterController->Move(velocity * cachedDeltaTime);
    if (IsMoving()) characterController->Move(Direction() * Speed() * cachedDeltaTime);
}

RANKFIRE_RECORD(GroundCheckParameters) {
    t.Field("groundMask", &GroundCheckParameters::groundMask)
        .Field("groundCheckSphere", &GroundCheckParameters::groundCheckSphere)
        .Field("groundDistance", &GroundCheckParameters::groundDistance);
}
RANKFIRE_COMPONENT(UnitFirstPersonMovable) {
    t.Base<UnitMovable>()
        .Field("characterController", &UnitFirstPersonMovable::characterController)
        .Field("gravityForce", &UnitFirstPersonMovable::gravityForce)
        .Field("jumpForce", &UnitFirstPersonMovable::jumpForce)
        .Field("groundCheck", &UnitFirstPersonMovable::groundCheck);
}

}  // namespace game
