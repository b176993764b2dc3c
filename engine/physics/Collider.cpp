/*
 * Ties colliders to the physics world and describes their shapes to it. Enabling registers a
 * collider, disabling or releasing it removes it, and RefreshShape passes on a changed shape. The
 * Describe overrides turn each collider's public fields into a ShapeDesc, filling only the members
 * that its kind needs.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

namespace {
// Gives null when there is no World or it has no physics extension, so removal and refresh then do
// nothing instead of going through PhysicsWorld::Get.
detail::PhysicsWorldImpl* Existing() {
    if (!World::Exists()) return nullptr;
    PhysicsWorld* p = World::Current().FindExtension<PhysicsWorld>();
    return p ? &p->Impl() : nullptr;
}
}  // namespace

void Collider::OnEnable() { PhysicsWorld::Get().Impl().AddCollider(*this); }
void Collider::OnDisable() {
    if (auto* impl = Existing()) impl->RemoveCollider(*this);
}
void Collider::ReleaseEngineLinks() { OnDisable(); }
void Collider::RefreshShape() {
    if (auto* impl = Existing()) impl->RefreshShape(*this);
}
// Searches from the collider's own object up through its parents. An inactive or disabled body is
// passed over, so an enabled one further up can still be found.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneObject* o = &GetSceneObject(); o != nullptr; o = o->GetParent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

Collider::ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.size = size;
    return d;
}
Collider::ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.radius = radius;
    return d;
}
Collider::ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}
Collider::ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    // Points at the collider's own arrays without copying them, so the description must not
    // outlive the collider.
    d.vertices = &vertices;
    d.indices = &indices;
    return d;
}

SceneObject* RaycastHit::GetSceneObject() const { return collider ? &collider->GetSceneObject() : nullptr; }
Transform* RaycastHit::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }

}  // namespace engine
