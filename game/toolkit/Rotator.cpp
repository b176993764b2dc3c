/*
 * Turns an object steadily at a speed drawn in Awake, which also looks up the body and prepares
 * the torque vector. The three update callbacks each test the update type, so just one of them
 * does the turning, with the time step that suits it. Rotate then applies the step through the
 * body, through the transform's Rotate or by adding to its Euler angles.
 */
#include "game/toolkit/Rotator.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/persistence/QMath.h"

namespace game {

void Rotator::RecalculateSpeed() {
    const engine::Vector2 range = Speed();
    _calculatedSpeed = engine::Random::Range(range.x, range.y);
    // The sign sets the direction: a draw of 45 from a range of 30 to 60 may become -45.
    if (_randomizeSign) _calculatedSpeed *= static_cast<float>(QMath::RandomSign());
}

void Rotator::Awake() {
    _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
    RecalculateSpeed();
    InitTorqueVector();
}

void Rotator::Update() {
    if (_updateType == UpdateType::PerFrame) Rotate(engine::Time::deltaTime());
}
void Rotator::FixedUpdate() {
    if (_updateType == UpdateType::PerPhysicsStep) Rotate(engine::Time::fixedDeltaTime());
}
void Rotator::LateUpdate() {
    if (_updateType == UpdateType::LateFrame) Rotate(engine::Time::deltaTime());
}

void Rotator::Rotate(float deltaTime) {
    // A drawn speed of 90, a factor of 1 and a step of 0.02 s scale the torque vector by 1.8. The
    // factor is read at each step, so changing it takes effect without a new draw.
    const engine::Vector3 d = _torqueVector * (_calculatedSpeed * speedFactor * deltaTime);
    engine::Transform& t = GetTransform();
    // Without a body the flag has no effect and the transform is turned instead. The body's branch
    // does not consult _isLocal.
    if (_useRigidbody && _rigidbody) {
        _rigidbody->MoveRotation(t.Rotation() * engine::Quaternion::Euler(d));
    } else if (!_isLocal) {
        t.Rotate(d);
    } else {
        t.SetEulerAngles(t.EulerAngles() + d);
    }
}

RANKFIRE_ENUM(UpdateType, {{UpdateType::PerFrame, "PerFrame"},
                           {UpdateType::PerPhysicsStep, "PerPhysicsStep"},
                           {UpdateType::LateFrame, "LateFrame"}});
RANKFIRE_COMPONENT(Rotator) {
    t.Field("_speed", &Rotator::_speed)
        .Field("speed", &Rotator::speed)
        .Field("_randomizeSign", &Rotator::_randomizeSign)
        .Field("_isLocal", &Rotator::_isLocal)
        .Field("_axis", &Rotator::_axis)
        .Field("_updateType", &Rotator::_updateType)
        .Field("_useRigidbody", &Rotator::_useRigidbody)
        .Field("speedFactor", &Rotator::speedFactor)
        .Field("isRandom", &Rotator::isRandom);
}

}  // namespace game
