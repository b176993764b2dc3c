#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"

namespace engine {

class NavMeshAgent;
class NavMeshBakeSettings;
namespace detail {
class NavigationWorldImpl;
}

// The navigation mesh and the crowd of agents of one World; made on first use:
// World::Current().Extension<NavigationWorld>().
//
// The mesh is baked from the enabled NavMeshSurfaces' static colliders, minus the carving NavMeshObstacles.
// Enabling or disabling either marks the mesh stale, and a stale mesh bakes again at its next use (the frame
// step with agents, a query, a Warp or SetDestination). A scene load enables all of its components in one
// batch, so a loaded scene bakes once, on its first frame. Colliders moved after a bake need Bake().
//
// Agents advance at the start of each frame (BeginFrame), with the frame's scaled delta, before FixedUpdate
// and Update: game code in Update sees this frame's agent positions, and what it asks applies next frame.
class NavigationWorld final : public WorldModule {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;

    static NavigationWorld& Get();

    void BeginFrame(World& world) override;

    // Bakes now, from what the scenes hold; false (with an error line) when the settings are bad or the
    // geometry cannot be baked. No walkable collider means an empty mesh, which is not an error.
    bool Bake();
    void MarkDirty() { _dirty = true; }
    // Bakes first when stale.
    bool HasMesh();

    void SetBakeSettings(const NavMeshBakeSettings& settings);
    const NavMeshBakeSettings& BakeSettings() const { return *_settings; }

    // The closest mesh point within maxDistance of `point` on an area of the mask. Allocates nothing.
    bool SamplePosition(Vector3 point, float maxDistance, uint32_t areaMask, NavMeshHit& hit);

    // The corners of the shortest walk over the mesh from `from` to `to` (both snapped onto the mesh), the last
    // being the end: at most `capacity` of them, nearest first. 0 when either end is off the mesh or there is no
    // mesh; an end that cannot be reached gives the walk to the nearest reachable point. Allocates nothing.
    int FindPath(Vector3 from, Vector3 to, uint32_t areaMask, Vector3* corners, int capacity);

    // Advances every placed agent by dt seconds (the frame step calls it).
    void UpdateAgents(float dt);

    // From this many agents with character controllers on (64 unless set), an update plans their moves at once on
    // all cores and applies them in order; a plan that searched where an earlier agent moved is made again then.
    // Fewer move one at a time. Either way they walk the same.
    void SetPlannedMovesFrom(std::size_t controllers);
    bool MovesPlannedAtOnce() const;  // in the last update
    std::size_t PlansKept() const;    // of the last update's plans, those applied as made

    detail::NavigationWorldImpl& Impl() { return *_impl; }

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void EnsureBaked();

    World& _world;
    std::unique_ptr<NavMeshBakeSettings> _settings;
    std::unique_ptr<detail::NavigationWorldImpl> _impl;
    bool _dirty = true;
};

}  // namespace engine
