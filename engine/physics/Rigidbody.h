#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

namespace detail {
struct BodyRecord;
class PhysicsWorldImpl;
}  // namespace detail

// Makes the colliders on its object and descendants one simulated body. Dynamic bodies are moved by the
// simulation at each fixed step and write their pose to the transform; kinematic ones follow the transform.
// Mass, kinematic and gravity changes take effect at the next step.
class Rigidbody : public Component {
public:
    float mass = 1.0f;          // kg, > 0
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;          // 1/s: each step scales the velocity by 1 / (1 + dt * drag)
    float angularDrag = 0.05f;  // 1/s, same rule for the angular velocity

    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 AngularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Pushes away from position with `force` falling off linearly to zero at `radius`; upwardsModifier lowers
    // the apparent origin by that many metres so the push lifts.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Applied at the start of the next fixed step: the transform moves there and the body follows.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseEngineLinks() override;

private:
    friend class detail::PhysicsWorldImpl;
    detail::BodyRecord* _record = nullptr;
    Vector3 _velocity = Vector3::zero();         // kept while no body exists
    Vector3 _angularVelocity = Vector3::zero();
    Vector3 _pendingForce = Vector3::zero();     // newtons for the next step, while no body exists
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
};

}  // namespace engine
