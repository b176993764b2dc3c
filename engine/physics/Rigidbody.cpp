/*
 * Gives scripts one way to read and push a body whether or not it is registered with the physics
 * world. While _record is set, calls act on the library's body and wake it; before that,
 * velocities and forces wait in the component's own fields. Impulses and velocity changes are
 * turned into SetVelocity(), forces go to the body's accumulator, and explosions end in
 * AddForce(). Move targets are merely stored for the next fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

void Rigidbody::OnEnable() { PhysicsWorld::Get().Impl().AddBody(*this); }
// Looks the physics world up with FindExtension() instead of Get(), so that disabling a body
// during teardown does not create a new one.
void Rigidbody::OnDisable() {
    if (!World::Exists()) return;
    if (PhysicsWorld* p = World::Current().FindExtension<PhysicsWorld>()) p->Impl().RemoveBody(*this);
}
void Rigidbody::ReleaseEngineLinks() { OnDisable(); }

Vector3 Rigidbody::Velocity() const { return _record ? FromBt(_record->body->getLinearVelocity()) : _velocity; }
// The field is written even when a body exists. The body is woken because a sleeping one would not
// move with its new velocity.
void Rigidbody::SetVelocity(Vector3 v) {
    _velocity = v;
    if (_record) {
        _record->body->setLinearVelocity(ToBt(v));
        _record->body->activate(true);
    }
}
Vector3 Rigidbody::AngularVelocity() const {
    return _record ? FromBt(_record->body->getAngularVelocity()) : _angularVelocity;
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
    _angularVelocity = w;
    if (_record) {
        _record->body->setAngularVelocity(ToBt(w));
        _record->body->activate(true);
    }
}

// Kinematic bodies ignore forces. With a mass of 2 kg, an impulse of 6 N*s adds 3 m/s. An
// acceleration is multiplied by the mass first, so that the solver's division by mass gives it
// back. The lower bound on m prevents a division by zero.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            if (_record) _record->body->applyCentralForce(ToBt(force));
            else _pendingForce += force;
            break;
        case ForceMode::Acceleration:
            if (_record) _record->body->applyCentralForce(ToBt(force * m));
            else _pendingForce += force * m;
            break;
        case ForceMode::Impulse:
            SetVelocity(Velocity() + force / m);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(Velocity() + force);
            break;
    }
    // Force saved up before the body existed is handed over here, then zeroed so that it is not
    // applied twice.
    if (_record) {
        if (_pendingForce != Vector3::zero()) _record->body->applyCentralForce(ToBt(_pendingForce));
        _pendingForce = Vector3::zero();
        _record->body->activate(true);
    }
}

// Strength depends on the distance to the real position, while direction starts at the lowered
// origin. A force of 100 with radius 10 at distance 4 pushes with 100 * (1 - 0.4) = 60. Writing
// the radius test as a negation also rejects NaN.
void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 bodyPosition = GetTransform().Position();
    const Vector3 origin = position - Vector3::up() * upwardsModifier;
    const float distance = Vector3::Distance(bodyPosition, position);
    if (!(radius > 0.0f) || distance >= radius) return;
    Vector3 away = (bodyPosition - origin).normalized();
    // A body exactly at the lowered origin has no direction to be pushed in, so it goes up.
    if (away == Vector3::zero()) away = Vector3::up();
    AddForce(away * (force * (1.0f - distance / radius)), mode);
}

// Calls made before the step overwrite one another: the last target wins.
void Rigidbody::MovePosition(Vector3 position) {
    _movePosition = position;
    _hasMovePosition = true;
}
void Rigidbody::MoveRotation(Quaternion rotation) {
    _moveRotation = rotation.normalized();
    _hasMoveRotation = true;
}

}  // namespace engine
