#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsSettings;
class SceneObject;
namespace detail {
class PhysicsWorldImpl;
}

// The simulation and the scene queries of one World; made on first use: World::Current().Extension<PhysicsWorld>().
// Queries see every transform change made before them (also in the same frame) and allocate nothing.
// Layer masks: bit i selects layer i. Directions need not be unit length.
class PhysicsWorld final : public WorldModule {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The current world's physics.
    static PhysicsWorld& Get();

    void FixedStep(World& world, float dt) override;

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);
    void ApplySettings(const PhysicsSettings& settings);
    bool GetLayerCollision(int layerA, int layerB) const;
    void SetLayerCollision(int layerA, int layerB, bool collide);

    // Pushes moved transforms to the simulation; queries and steps do it themselves.
    void SyncTransforms();
    // The same after changes confined to root's tree, made while the rest was in sync (Transform::ChangeStamp()
    // was stampBefore): then only that tree is looked at, not every collider of the world.
    void SyncTransformsOf(const SceneObject& root, uint32_t stampBefore);

    // Nearest hit within maxDistance (metres).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // The nearest min(hits, capacity) hits, one per collider, sorted nearest first; returns how many were stored.
    int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* buffer, int capacity,
                   uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching the volume, each once, in no particular order; at most capacity are stored.
    int OverlapSphere(Vector3 center, float radius, Collider** buffer, int capacity,
                      uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, Collider** buffer, int capacity,
                   uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    // Sweeps a sphere (or a capsule between the centres p1 and p2) and reports the first hit; colliders the
    // shape starts inside are not reported.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                    uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    bool CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                     uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    detail::PhysicsWorldImpl& Impl() { return *_impl; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> _impl;
};

}  // namespace engine
