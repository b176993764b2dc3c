#pragma once
// Recast/Detour stay behind this header: only the navigation sources include it.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/BoxGrid.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

class CharacterController;
class NavMeshAgent;
class NavMeshBakeSettings;
class SceneObject;
class World;

namespace detail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The baked mesh, its query object and the crowd, plus the registered agents.
class NavigationWorldImpl {
public:
    // Builds the mesh from the world's walkable surfaces and carving obstacles; agents leave the crowd and are
    // placed again at their next update. False with an error line on failure (the mesh is then empty).
    bool Bake(World& world, const NavMeshBakeSettings& settings);
    bool HasMesh() const { return mesh != nullptr; }

    bool Nearest(Vector3 point, Vector3 halfExtents, uint32_t areaMask, Vector3& found, dtPolyRef& ref) const;
    int FindPath(Vector3 from, Vector3 to, uint32_t areaMask, Vector3* corners, int capacity);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // Adds the agent to the crowd at the mesh point nearest `position`; false when there is none.
    bool Place(NavMeshAgent& agent, Vector3 position);
    void Remove(NavMeshAgent& agent);
    void Update(float dt);

    Vector3 PlacementExtents() const;

    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<NavMeshAgent*> agents;
    // From this many controllers on, their moves are planned at once on all cores.
    std::size_t plannedMovesFrom = 64;
    bool movesPlannedAtOnce = false;  // in the last update
    std::size_t plansKept = 0;        // of the last update's plans, those applied as made

private:
    void MakeCrowd(int capacity);
    int FilterFor(const NavMeshAgent& agent);
    void FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& params);
    void ApplyRequests(NavMeshAgent& agent);
    bool PlanControllerMoves();
    void ReadBack(NavMeshAgent& agent, float dt, bool planned);
    void MoveObject(NavMeshAgent& agent, dtCrowdAgent& crowdAgent, float dt, bool planned);
    void MoveController(NavMeshAgent& agent, CharacterController& controller, Vector3 motion, bool planned);
    void NoteMoved(const NavMeshAgent& agent, Vector3 from, Quaternion turnedFrom);

    static constexpr int kMaxPathPolys = 256;
    static constexpr int kMaxPathCorners = 64;
    dtPolyRef _pathPolys[kMaxPathPolys] = {};
    float _pathCorners[kMaxPathCorners * 3] = {};

    int _capacity = 0;
    int _placed = 0;
    float _maxAgentRadius = 1.0f;
    uint32_t _filterMasks[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
    int _filterCount = 0;

    struct PlannedMove {
        CharacterController* controller;
        Vector3 motion;
        PhysicsWorldImpl::QueryBox searched;  // by the plan's queries
    };
    std::vector<PlannedMove> _plannedMoves;
    BoxGrid _moved;  // where the agents moved so far in this update could be found by a query
};

}  // namespace detail
}  // namespace engine
