/*
 * Forwards the steps and queries of one World to the PhysicsWorldImpl it owns, and looks after the
 * layer collision matrix on the way. The constructor loads the optional settings; later changes go
 * through the same setters. The matrix is kept symmetric: bit b of entry a equals bit a of entry b
 * after each change made here. ApplyMatrixToAll() has to follow such a change so that existing
 * objects take it up.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

// Without a settings asset, gravity and the matrix keep the values PhysicsWorldImpl starts with.
PhysicsWorld::PhysicsWorld(World&) : _impl(std::make_unique<detail::PhysicsWorldImpl>()) {
    if (const auto* settings = Resources::Load<PhysicsSettings>("PhysicsSettings")) ApplySettings(*settings);
}

// Defined here because deleting the unique_ptr's target needs the complete PhysicsWorldImpl, which
// the header only declares.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return World::Current().Extension<PhysicsWorld>(); }

void PhysicsWorld::FixedStep(World&, float dt) { _impl->Step(dt); }

Vector3 PhysicsWorld::Gravity() const { return detail::FromBt(_impl->gravity); }
void PhysicsWorld::SetGravity(Vector3 gravity) { _impl->gravity = detail::ToBt(gravity); }

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    // A list of 3 entries sets layers 0 to 2 and leaves 3 to 31 colliding with everything; entries
    // past the 32nd are ignored. If entry 2 then lacks bit 5 while entry 5 has bit 2, the second
    // loop clears bit 2 of entry 5.
    for (int i = 0; i < 32; ++i)
        _impl->matrix[i] = i < static_cast<int>(settings.collisionMatrix.size()) ? settings.collisionMatrix[i] : 0xFFFFFFFFu;
    // A pair collides only when both layers agree.
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            if (!((_impl->matrix[j] >> i) & 1u)) _impl->matrix[i] &= ~(1u << j);
    _impl->ApplyMatrixToAll();
}

// Layers outside 0 to 31 collide with nothing; the check also keeps the shift below the width of
// the type.
bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (_impl->matrix[a] >> b) & 1u;
}

// Writes both directions to keep the matrix symmetric. With a equal to b, both lines touch the
// same bit, which is harmless.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        _impl->matrix[a] |= 1u << b;
        _impl->matrix[b] |= 1u << a;
    } else {
        _impl->matrix[a] &= ~(1u << b);
        _impl->matrix[b] &= ~(1u << a);
    }
    _impl->ApplyMatrixToAll();
}

void PhysicsWorld::SyncTransforms() { _impl->Sync(false); }

// Falls back to looking at the whole world when SyncTree() declines to handle the tree alone.
void PhysicsWorld::SyncTransformsOf(const SceneObject& root, uint32_t stampBefore) {
    if (!_impl->SyncTree(root, stampBefore)) _impl->Sync(false);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                           QueryTriggers triggers) {
    return _impl->Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}
int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* buffer, int capacity,
                             uint32_t layerMask, QueryTriggers triggers) {
    return _impl->RaycastAll(origin, direction, maxDistance, buffer, capacity, layerMask, triggers);
}
int PhysicsWorld::OverlapSphere(Vector3 center, float radius, Collider** buffer, int capacity, uint32_t layerMask,
                                QueryTriggers triggers) {
    return _impl->OverlapSphere(center, radius, buffer, capacity, layerMask, triggers);
}
int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, Collider** buffer, int capacity,
                             uint32_t layerMask, QueryTriggers triggers) {
    return _impl->OverlapBox(center, halfExtents, rotation, buffer, capacity, layerMask, triggers);
}
// Room for one collider is enough for a yes or no, and lets the overlap stop at the first one
// accepted.
bool PhysicsWorld::CheckSphere(Vector3 center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    Collider* one[1];
    return _impl->OverlapSphere(center, radius, one, 1, layerMask, triggers) > 0;
}
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                              uint32_t layerMask, QueryTriggers triggers) {
    return _impl->SphereCast(origin, radius, direction, maxDistance, hit, layerMask, triggers);
}
bool PhysicsWorld::CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance,
                               RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers) {
    return _impl->CapsuleCast(p1, p2, radius, direction, maxDistance, hit, layerMask, triggers);
}

}  // namespace engine
