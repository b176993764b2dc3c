#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a scene object, local to its parent; world values are derived through the
// parents on each read. Left-handed, Y up: Forward is +Z, Right +X, Up +Y. Euler angles are in degrees,
// applied Z, then X, then Y.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; Touch(); }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q.normalized(); Touch(); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; Touch(); }
    Vector3 LocalEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Scale in world space as far as a scale can be told apart from rotation (no shear).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }
    Vector3 Up() const { return Rotation() * Vector3::up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.Position(), worldUp); }
    // Moves by a world-space offset.
    void Translate(Vector3 offset) { SetPosition(Position() + offset); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    // The first direct child with this name, or nullptr.
    Transform* Find(std::string_view childName) const;

    // Grows on every change of this transform's local values; lets caches (physics) notice moves.
    uint32_t Version() const { return _version; }
    // Grows on every change of any transform; lets caches skip their walk when nothing moved at all.
    static uint32_t ChangeStamp() { return s_changeStamp; }

private:
    void Touch() {
        ++_version;
        ++s_changeStamp;
    }

    static inline uint32_t s_changeStamp = 0;

    Vector3 _localPosition = Vector3::zero();
    Quaternion _localRotation = Quaternion::identity();
    Vector3 _localScale = Vector3::one();
    uint32_t _version = 0;
};

}  // namespace engine
