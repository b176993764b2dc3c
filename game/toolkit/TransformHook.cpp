/*
 * Moves an object after a target in the one engine pass that _updateType selects. SetTarget fixes
 * the offset between the two, and Hook then adds it to the target's position each pass and moves
 * there at once or smoothly. The smoothing velocity is carried from one pass to the next.
 */
#include "game/toolkit/TransformHook.h"

#include <cmath>
#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace game {

namespace {

// The axis settings are floats used as switches: 0.995 counts as on, 0.5 as off, not as half
// strength.
bool Follows(float axis) { return std::fabs(axis - 1.0f) <= 0.01f; }

// The velocity is both read and updated by SmoothDamp, so each axis needs its own, kept between
// calls. The infinite maximum leaves the speed uncapped.
float Approach(float current, float desired, float& velocity, float smoothness, float deltaTime) {
    if (smoothness < 0.0f) return desired;
    return engine::Mathf::SmoothDamp(current, desired, velocity, smoothness, std::numeric_limits<float>::infinity(),
                                     deltaTime);
}

}  // namespace

void TransformHook::SetTarget(engine::Transform* value) {
    if (value == nullptr) return;
    target = value;
    if (deattachParentOnStart) GetSceneObject().SetParent(nullptr);
    // World positions: with the object at x 5 and the target at x 3 the offset is 2, so a target
    // at x 10 draws the object to x 12.
    if (useInitialSwift) _initialSwift = GetTransform().Position() - value->Position();
}

void TransformHook::Update() {
    if (_updateType == UpdateType::PerFrame) Hook(engine::Time::deltaTime());
}
void TransformHook::FixedUpdate() {
    if (_updateType == UpdateType::PerPhysicsStep) Hook(engine::Time::fixedDeltaTime());
}
void TransformHook::LateUpdate() {
    if (_updateType == UpdateType::LateFrame) Hook(engine::Time::deltaTime());
}

void TransformHook::Hook(float deltaTime) {
    // Hook is public and can be called from outside the engine passes, so it checks the state
    // itself.
    if (!IsActiveAndEnabled()) return;
    engine::Transform* followed = target.Get();
    // A target that was never set counts the same as one that is gone.
    if (followed == nullptr) {
        if (destroyOnParentNull) engine::World::Current().Destroy(&GetSceneObject());
        return;
    }
    engine::Transform& own = GetTransform();
    const engine::Vector3 current = own.Position();
    const engine::Vector3 aim = followed->Position() + _initialSwift;
    // An axis that is not followed aims at where the object already is.
    const engine::Vector3 desired{Follows(_followAxes.x) ? aim.x : current.x,
                                  Follows(_followAxes.y) ? aim.y : current.y,
                                  Follows(_followAxes.z) ? aim.z : current.z};
    own.SetPosition({Approach(current.x, desired.x, _followVelocity.x, followSmoothness, deltaTime),
                     Approach(current.y, desired.y, _followVelocity.y, followSmoothness, deltaTime),
                     Approach(current.z, desired.z, _followVelocity.z, followSmoothness, deltaTime)});
    if (hookRotation) own.SetRotation(followed->Rotation());
}

RANKFIRE_COMPONENT(TransformHook) {
    t.Field("target", &TransformHook::target)
        .Field("hookRotation", &TransformHook::hookRotation)
        .Field("deattachParentOnStart", &TransformHook::deattachParentOnStart)
        .Field("useInitialSwift", &TransformHook::useInitialSwift)
        .Field("destroyOnParentNull", &TransformHook::destroyOnParentNull)
        .Field("_followAxes", &TransformHook::_followAxes)
        .Field("followSmoothness", &TransformHook::followSmoothness)
        .Field("_updateType", &TransformHook::_updateType);
}

}  // namespace game
