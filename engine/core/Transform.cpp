/*
 * Derives world values by climbing the parent chain on each read, and converts world-space writes
 * to local ones through the parent. Only local values are stored, so nothing needs refreshing when
 * an ancestor moves, but reads cost more the deeper the object sits. Writes end in the local
 * setters, which advance the change counters.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// A zero axis inverts to 0 rather than infinity: (2, 0, 4) gives (0.5, 0, 0.25).
Vector3 SafeInverseScale(Vector3 s) {
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = GetSceneObject().GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* parent = Parent();
    // World is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then offset: with scale 2, no rotation and position x = 1, local x = 3
    // becomes 7.
    Vector3 p = _localRotation * Vector3::Scale(local, _localScale) + _localPosition;
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    // Undoes those steps in reverse order: (7 - 1) / 2 = 3.
    return Vector3::Scale(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), SafeInverseScale(_localScale));
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetSceneObject().SetParent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const { return GetSceneObject().ChildCount(); }

Transform& Transform::GetChild(std::size_t index) const { return GetSceneObject().GetChild(index).GetTransform(); }

Transform* Transform::Find(std::string_view childName) const {
    const SceneObject& self = GetSceneObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i)
        if (self.GetChild(i).GetName() == childName) return &self.GetChild(i).GetTransform();
    return nullptr;
}

}  // namespace engine
