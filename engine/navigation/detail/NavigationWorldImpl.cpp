/*
 * Bakes static colliders into a Detour mesh with Recast and walks the agents over it with a Detour
 * crowd. Each Update hands the agents' requests to the crowd, steps it, and reads the result back
 * into the transforms in list order; agents with character controllers may have their moves
 * planned in parallel in between. An agent's crowd index ties it to its slot and is valid only for
 * the current crowd, so agents are removed before that crowd is dropped or replaced.
 */
#include "engine/navigation/detail/NavigationWorldImpl.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {

namespace {

constexpr int kVertsPerPoly = 6;
constexpr int kInitialCrowdCapacity = 64;
// 16,777,216 cells, or a square of about 819 m a side at a cell size of 0.2 m.
constexpr int kMaxGridCells = 4096 * 4096;
// Below this the agent counts as arrived when it has no stopping distance of its own.
constexpr float kArrivalTolerance = 0.05f;
// How far a character controller may fall behind its crowd position before the crowd follows the controller.
constexpr float kControllerDrift = 0.01f;
// Metres added round what a planned move's queries searched and where agents moved, beyond the library's margins.
constexpr float kQueryTolerance = 0.05f;

struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> surfaceAreas;  // per triangle: area index + 1
};

void AddTriangles(Geometry& g, const Transform& t, const std::vector<Vector3>& local, const std::vector<int>& indices,
                  unsigned char area) {
    // Taken before the vertices are appended, as each collider's indices count from zero: after
    // one box of 8 corners, index 2 of the next collider becomes 10.
    const int base = static_cast<int>(g.verts.size() / 3);
    for (const Vector3& v : local) {
        const Vector3 w = t.TransformPoint(v);
        g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Ground faces up when (v1 - v0) x (v2 - v0) points up, the winding MeshCollider floors use.
        g.tris.insert(g.tris.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
        g.surfaceAreas.push_back(area);
    }
}

std::vector<Vector3> BoxCorners(Vector3 center, Vector3 size) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> c;
    // Each bit of i picks the side on one axis: i = 5 is binary 101, giving +x, -y, +z.
    // kBoxIndices relies on this order.
    for (int i = 0; i < 8; ++i)
        c.push_back({center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                     center.z + ((i & 4) ? h.z : -h.z)});
    return c;
}

// The 12 triangles of a box over BoxCorners (bit 0: +x, bit 1: +y, bit 2: +z); the top faces up.
const std::vector<int> kBoxIndices = {
    2, 7, 3, 2, 6, 7,  // top (+y)
    0, 1, 5, 0, 5, 4,  // bottom
    0, 6, 2, 0, 4, 6,  // -x
    1, 3, 7, 1, 7, 5,  // +x
    0, 2, 3, 0, 3, 1,  // -z
    4, 5, 7, 4, 7, 6,  // +z
};

// Ground must stay where it was baked, so colliders attached to a rigidbody are left out, as are
// triggers and disabled ones.
bool IsStaticSolid(const Collider& c) { return !c.isTrigger && c.IsActiveAndEnabled() && !c.AttachedRigidbody(); }

float Distance(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Frees a Recast object on whichever return leaves Bake, so the failure paths need no cleanup for
// it. Copying is deleted because two owners would free the same pointer.
template <typename T, void (*Free)(T*)>
struct RecastOwner {
    T* p;
    explicit RecastOwner(T* made) : p(made) {}
    ~RecastOwner() { Free(p); }
    RecastOwner(const RecastOwner&) = delete;
    RecastOwner& operator=(const RecastOwner&) = delete;
};

// Once the base offset is added, a bad index would point at another collider's vertex or past the
// end of the array, so one bad index leaves out the whole collider.
bool IndicesFit(const NavMeshSurface& surface, const MeshCollider& m) {
    for (int i : m.indices)
        if (i < 0 || i >= static_cast<int>(m.vertices.size())) {
            Log::Error(Format("NavMeshSurface '{0}': MeshCollider index {1} is outside its {2} vertices; the collider "
                              "is left out of the navigation mesh",
                              surface.GetName(), i, m.vertices.size()));
            return false;
        }
    return true;
}

bool Fail(const char* step) {
    Log::Error(Format("Navigation mesh bake failed at {0}; the scene has no navigation mesh", step));
    return false;
}

}  // namespace

// Runs the Recast steps on the enabled surfaces' geometry, then wraps the result for Detour. True
// without a mesh is a valid outcome, for no walkable ground or none wide enough for an agent;
// false means an error was logged. The settings must have passed Problem, since cell sizes are
// divided by.
bool NavigationWorldImpl::Bake(World& world, const NavMeshBakeSettings& s) {
    for (NavMeshAgent* a : agents) Remove(*a);
    // Dropped in this order because the crowd and the query hold plain pointers to the mesh.
    crowd.reset();
    query.reset();
    mesh.reset();
    _filterCount = 0;

    Geometry g;
    for (NavMeshSurface* surface : world.FindObjectsOfType<NavMeshSurface>()) {
        if (!surface->IsActiveAndEnabled()) continue;
        const Transform& t = surface->GetTransform();
        if (surface->area < 0 || surface->area >= kNavMeshAreaCount)
            Log::Error(Format("NavMeshSurface '{0}': area {1} is outside 0..{2}; it is baked as area {3}",
                              surface->GetName(), surface->area, kNavMeshAreaCount - 1,
                              std::clamp(surface->area, 0, kNavMeshAreaCount - 1)));
        // Stored one higher because Recast's null area is 0: area 0 becomes 1 and area 15 becomes
        // 16, while -3 is clamped to 0 and also becomes 1.
        const auto area = static_cast<unsigned char>(std::clamp(surface->area, 0, kNavMeshAreaCount - 1) + 1);
        for (BoxCollider* box : surface->GetSceneObject().GetComponents<BoxCollider>())
            if (IsStaticSolid(*box)) AddTriangles(g, t, BoxCorners(box->center, box->size), kBoxIndices, area);
        for (MeshCollider* m : surface->GetSceneObject().GetComponents<MeshCollider>()) {
            if (!IsStaticSolid(*m) || !IndicesFit(*surface, *m)) continue;
            std::vector<Vector3> local = m->vertices;
            for (Vector3& v : local) v = v + m->center;
            AddTriangles(g, t, local, m->indices, area);
        }
    }
    if (g.tris.empty()) return true;  // nothing walkable: no mesh, agents say so

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius are rounded up and climb down, so the mesh errs toward less walkable
    // ground. With the default settings the height is 20 cells and the climb 4, and a radius of
    // 0.5 m over 0.2 m cells gives 3, which is 0.6 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells. At 0.2 m a cell covers 0.04 square metres, so isolated patches under
    // 64 cells, or 2.56 square metres, are dropped, and regions under 400 cells are merged into
    // neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(g.tris.size() / 3);
    rcCalcBounds(g.verts.data(), nverts, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying: 100000 x 100000 cells would overflow an int and could slip under
    // the limit.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        Log::Error(Format("Navigation mesh bake: the walkable area is {0} x {1} cells at cellSize {2}, over the limit "
                          "of {3} cells; raise NavMeshBakeSettings.cellSize",
                          cfg.width, cfg.height, cfg.cs, kMaxGridCells));
        return false;
    }

    rcContext ctx(false);
    RecastOwner<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p || !rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("the heightfield");
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    // Only triangles within the slope limit are marked walkable; the loop below gives those their
    // surface's area. Steeper ones keep the null area but are still rasterized, so they block.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, g.tris.data(), ntris, areas.data());
    for (int i = 0; i < ntris; ++i)
        if (areas[i] == RC_WALKABLE_AREA) areas[i] = g.surfaceAreas[i];
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, g.tris.data(), areas.data(), ntris, *solid.p,
                              cfg.walkableClimb))
        return Fail("rasterizing the walkable colliders");
    // The order counts: this filter makes the tops of low obstacles walkable so that agents can
    // step over them, and run after the ledge filter it would bring back spans that one had ruled
    // out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

    RecastOwner<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p))
        return Fail("the compact heightfield");
    // Carve before eroding, so that agents keep their radius clear of obstacles as of walls.
    for (NavMeshObstacle* o : world.FindObjectsOfType<NavMeshObstacle>()) {
        if (!o->IsActiveAndEnabled() || !o->carve) continue;
        // Starts inside out, so the first corner sets both ends. The cut is the axis-aligned box
        // round the turned corners: a 1 m square turned by 45 degrees carves about 1.41 m each
        // way.
        float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
        for (const Vector3& c : BoxCorners(o->center, o->size)) {
            const Vector3 w = o->GetTransform().TransformPoint(c);
            const float p[3] = {w.x, w.y, w.z};
            for (int k = 0; k < 3; ++k) {
                bmin[k] = std::min(bmin[k], p[k]);
                bmax[k] = std::max(bmax[k], p[k]);
            }
        }
        bmin[1] -= s.agentMaxClimb + cfg.ch;  // the ground it stands on
        rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf.p);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return Fail("eroding by the agent radius");
    if (!rcBuildDistanceField(&ctx, *chf.p)) return Fail("the distance field");
    if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("the regions");

    RecastOwner<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset.p || !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p))
        return Fail("the contours");
    RecastOwner<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return Fail("the polygons");
    RecastOwner<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh.p ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
        return Fail("the detail mesh");
    if (pmesh.p->npolys == 0) return true;  // walkable colliders too small for the agent: no mesh
    // Polygons store their vertex indices in 16 bits, and 0xffff is kept as the mark for no
    // vertex.
    if (pmesh.p->nverts >= 0xffff) return Fail("the mesh data (over 65535 vertices; raise cellSize)");

    for (int i = 0; i < pmesh.p->npolys; ++i) {
        const unsigned char a = pmesh.p->areas[i];
        // Area masks are matched against these flags, one bit per area: stored area 3 is surface
        // area 2 and gets flag 4. A polygon with flag 0 matches no filter.
        pmesh.p->flags[i] = (a >= 1 && a <= kNavMeshAreaCount) ? static_cast<unsigned short>(1u << (a - 1)) : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("the Detour mesh data");
    std::unique_ptr<dtNavMesh, NavMeshDeleter> built(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh once init succeeds; until then it is still
    // owned here and must be freed by hand.
    if (!built || dtStatusFailed(built->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("the Detour mesh");
    }
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> q(dtAllocNavMeshQuery());
    if (!q || dtStatusFailed(q->init(built.get(), 2048))) return Fail("the mesh query");
    mesh = std::move(built);
    query = std::move(q);
    _maxAgentRadius = std::max(1.0f, s.agentRadius * 2.0f);
    MakeCrowd(std::max(_capacity, kInitialCrowdCapacity));
    return crowd != nullptr || Fail("the crowd");
}

// Replaces the crowd with an empty one. Callers must have removed their agents first, since old
// indices mean nothing in the new crowd. On failure crowd is left null, which callers test.
void NavigationWorldImpl::MakeCrowd(int capacity) {
    std::unique_ptr<dtCrowd, CrowdDeleter> c(dtAllocCrowd());
    if (!c || !c->init(capacity, _maxAgentRadius, mesh.get())) {
        crowd.reset();
        return;
    }
    crowd = std::move(c);
    _capacity = capacity;
    _placed = 0;
    // The filters live in the crowd, so the masks remembered for the old one no longer apply.
    _filterCount = 0;
}

Vector3 NavigationWorldImpl::PlacementExtents() const {
    // Half sizes of the search box: an agent radius of 0.5 m makes _maxAgentRadius 1, which
    // reaches 2 m sideways and 1.5 m up or down.
    return {_maxAgentRadius * 2.0f, _maxAgentRadius * 1.5f, _maxAgentRadius * 2.0f};
}

bool NavigationWorldImpl::Nearest(Vector3 point, Vector3 halfExtents, uint32_t areaMask, Vector3& found,
                                  dtPolyRef& ref) const {
    if (!query) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kAllNavMeshAreas));
    const float c[3] = {point.x, point.y, point.z}, e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float nearest[3];
    ref = 0;
    // Detour reports success even when the box holds no polygon; a ref of 0 tells that case apart.
    if (dtStatusFailed(query->findNearestPoly(c, e, &filter, &ref, nearest)) || ref == 0) return false;
    found = {nearest[0], nearest[1], nearest[2]};
    return true;
}

// Snaps both ends, finds the run of polygons between them, then pulls it straight into corners.
// The polygon and corner buffers are members shared by every call, which avoids allocation but
// means that calls must not overlap.
int NavigationWorldImpl::FindPath(Vector3 from, Vector3 to, uint32_t areaMask, Vector3* corners, int capacity) {
    const Vector3 extents = PlacementExtents();
    Vector3 start, end;
    dtPolyRef startRef, endRef;
    if (capacity <= 0 || !Nearest(from, extents, areaMask, start, startRef) || !Nearest(to, extents, areaMask, end, endRef))
        return 0;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kAllNavMeshAreas));
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    int polys = 0;
    if (dtStatusFailed(query->findPath(startRef, endRef, s, e, &filter, _pathPolys, &polys, kMaxPathPolys)) || polys == 0)
        return 0;
    // A partial path ends on the polygon nearest the goal: walk to the goal's nearest point on it.
    float last[3] = {e[0], e[1], e[2]};
    if (_pathPolys[polys - 1] != endRef) query->closestPointOnPoly(_pathPolys[polys - 1], e, last, nullptr);
    int count = 0;
    const int wanted = std::min(capacity, kMaxPathCorners);
    if (dtStatusFailed(query->findStraightPath(s, last, _pathPolys, polys, _pathCorners, nullptr, nullptr, &count, wanted)))
        return 0;
    for (int i = 0; i < count; ++i) corners[i] = {_pathCorners[i * 3], _pathCorners[i * 3 + 1], _pathCorners[i * 3 + 2]};
    return count;
}

void NavigationWorldImpl::Register(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
}

void NavigationWorldImpl::Unregister(NavMeshAgent& agent) {
    Remove(agent);
    agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
}

// Returns the crowd's filter slot for the agent's mask. Equal masks share one: masks 3, 1 and 3 in
// turn get slots 0, 1 and 0. A slot stays taken until the crowd is rebuilt.
int NavigationWorldImpl::FilterFor(const NavMeshAgent& agent) {
    const uint32_t mask = agent.areaMask & kAllNavMeshAreas;
    for (int i = 0; i < _filterCount; ++i)
        if (_filterMasks[i] == mask) return i;
    if (_filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Error(Format("NavMeshAgent '{0}': more than {1} different area masks among the agents; it walks with "
                          "the area mask {2}",
                          agent.GetName(), DT_CROWD_MAX_QUERY_FILTER_TYPE, _filterMasks[0]));
        return 0;
    }
    _filterMasks[_filterCount] = mask;
    crowd->getEditableFilter(_filterCount)->setIncludeFlags(static_cast<unsigned short>(mask));
    return _filterCount++;
}

// Built afresh for every update, so changed speed, radius or mask fields take effect on the next
// one.
void NavigationWorldImpl::FillParams(const NavMeshAgent& a, dtCrowdAgentParams& p) {
    p = dtCrowdAgentParams{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    // Brakes in time to halt at the stopping distance rather than coasting through it after arrival.
    if (a._hasDestination && !a._arrived && std::isfinite(a._remainingDistance)) {
        // Caps the speed at sqrt(2 * acceleration * distance), the fastest from which the agent
        // can still stop in the distance left. At acceleration 8 with 0.25 m to go that is 2 m/s;
        // the 0.05 added keeps it creeping until it arrives.
        const float ahead = std::max(0.0f, a._remainingDistance - std::max(0.0f, a.stoppingDistance));
        p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2.0f * p.maxAcceleration * ahead) + kArrivalTolerance);
    }
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = static_cast<unsigned char>(FilterFor(a));
}

// Puts the agent in the crowd at the mesh point nearest the position. When no such point is in
// reach it returns false and an agent already placed keeps its slot. The transform is not written
// here.
bool NavigationWorldImpl::Place(NavMeshAgent& agent, Vector3 position) {
    if (!crowd) return false;
    Vector3 onMesh;
    dtPolyRef ref;
    if (!Nearest(position, PlacementExtents(), agent.areaMask, onMesh, ref)) return false;
    Remove(agent);
    if (_placed == _capacity) {
        // Growing rebuilds the crowd: every placed agent is added again where it stands.
        for (NavMeshAgent* a : agents) Remove(*a);
        MakeCrowd(_capacity * 2);
        if (!crowd) return Fail("growing the crowd");
        for (NavMeshAgent* a : agents)
            if (a != &agent) Place(*a, a->GetTransform().Position());
    }
    dtCrowdAgentParams params;
    // Filled only now because the filter slot it holds belongs to the current crowd, which may
    // just have been replaced.
    FillParams(agent, params);
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    const int index = crowd->addAgent(p, &params);
    if (index < 0) return false;
    ++_placed;
    agent._crowdIndex = index;
    agent._controller = agent.GetComponent<CharacterController>();
    agent._velocity = Vector3::zero();
    // A destination kept through a disable, a bake or a warp is requested anew, as the fresh slot
    // knows nothing of it.
    agent._requestPending = agent._hasDestination;
    agent._brakeApplied = false;
    agent._arrived = false;
    return true;
}

// Gives up the crowd slot but leaves the agent in the list with its destination, so a later Place
// can resume the walk. Calling it on an unplaced agent does nothing.
void NavigationWorldImpl::Remove(NavMeshAgent& agent) {
    if (agent._crowdIndex < 0) return;
    if (crowd) {
        crowd->removeAgent(agent._crowdIndex);
        --_placed;
    }
    agent._crowdIndex = -1;
    agent._velocity = Vector3::zero();
}

// Turns the agent's flags into crowd calls, issuing each move request once rather than every
// frame. isStopped comes first and leaves a pending destination waiting; otherwise a pending one
// is sent, and an agent with none is halted.
void NavigationWorldImpl::ApplyRequests(NavMeshAgent& a) {
    const int i = a._crowdIndex;
    dtCrowdAgentParams params;
    FillParams(a, params);
    crowd->updateAgentParameters(i, &params);
    if (a.isStopped) {
        if (!a._brakeApplied) {
            const float zero[3] = {0, 0, 0};
            crowd->requestMoveVelocity(i, zero);
            a._brakeApplied = true;
        }
        return;
    }
    // Braking replaced the crowd's target, so once isStopped is lifted the destination must be
    // sent again. After an arrival there is nothing left to walk to.
    if (a._brakeApplied && a._hasDestination && !a._arrived) a._requestPending = true;
    if (a._requestPending) {
        a._requestPending = false;
        a._brakeApplied = false;
        Vector3 target;
        dtPolyRef ref;
        // Looked up again since the mesh or the area mask may have changed after SetDestination.
        // If no point is in reach any more, the destination is dropped and HasPath turns false.
        if (a._hasDestination && Nearest(a._destination, PlacementExtents(), a.areaMask, target, ref)) {
            const float t[3] = {target.x, target.y, target.z};
            crowd->requestMoveTarget(i, ref, t);
            a._arrived = false;
            a._remainingDistance = std::numeric_limits<float>::infinity();
        } else {
            crowd->resetMoveTarget(i);
            a._hasDestination = false;
            a._remainingDistance = 0.0f;
        }
    } else if (!a._hasDestination && !a._brakeApplied) {
        crowd->resetMoveTarget(i);
        a._brakeApplied = true;
        a._remainingDistance = 0.0f;
    }
}

// Brings the crowd's result for one agent into its object: it moves, then turns, then notes the
// move for later plans, and last measures the way left.
void NavigationWorldImpl::ReadBack(NavMeshAgent& a, float dt, bool planned) {
    const dtCrowdAgent* ag = crowd->getAgent(a._crowdIndex);
    if (!ag || !ag->active) return;
    Transform& t = a.GetTransform();
    const Vector3 startedAt = t.Position();
    const Quaternion turnedFrom = t.Rotation();
    a._velocity = {ag->vel[0], ag->vel[1], ag->vel[2]};
    MoveObject(a, *crowd->getEditableAgent(a._crowdIndex), dt, planned);
    const Vector3 flat{a._velocity.x, 0.0f, a._velocity.z};
    // Below 1 mm/s the heading is kept, as so small a velocity gives no useful direction. At 120
    // degrees per second and a step of 1/60 s the turn is at most 2 degrees.
    if (flat.sqrMagnitude() > 1e-6f && a.angularSpeed > 0.0f) {
        const uint32_t before = Transform::ChangeStamp();
        t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(flat), a.angularSpeed * dt));
        // A walker with a controller queries the physics world on its move: keep it in step at the cost of its
        // own tree rather than a walk of every collider at the next agent's move. Planned moves need every tree
        // in step.
        if (a._controller || planned) PhysicsWorld::Get().SyncTransformsOf(a.GetSceneObject(), before);
    }
    if (planned) NoteMoved(a, startedAt, turnedFrom);

    if (!a._hasDestination || a._arrived || a._brakeApplied) return;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        a._remainingDistance = std::numeric_limits<float>::infinity();
        return;
    }
    // Through the corners the crowd steers by; beyond the last one known, straight to the target.
    float remaining = 0.0f;
    const float* from = ag->npos;
    // Sums the legs from the agent through each corner: 3 m to the first and 4 m on to the second
    // make 7.
    for (int c = 0; c < ag->ncorners; ++c) {
        remaining += Distance(from, &ag->cornerVerts[c * 3]);
        from = &ag->cornerVerts[c * 3];
    }
    // Without the end flag the known corners stop short of the target; the straight leg added can
    // be less than the real walk.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        remaining += Distance(from, ag->targetPos);
    a._remainingDistance = remaining;
    // With a stopping distance of 2 the agent arrives at 2.05 m. The destination stays set, so
    // HasPath remains true, while _arrived keeps a lifted brake from requesting it again.
    if (remaining <= std::max(0.0f, a.stoppingDistance) + kArrivalTolerance) {
        crowd->resetMoveTarget(a._crowdIndex);
        a._arrived = true;
    }
}

void NavigationWorldImpl::MoveObject(NavMeshAgent& a, dtCrowdAgent& ag, float dt, bool planned) {
    Transform& t = a.GetTransform();
    const Vector3 pos{ag.npos[0], ag.npos[1], ag.npos[2]};
    CharacterController* controller = a._controller.Get();
    if (controller == nullptr || !controller->IsActiveAndEnabled()) {
        const uint32_t before = Transform::ChangeStamp();
        t.SetPosition(pos);
        // The plans after it learn where its colliders went from the physics world.
        if (planned) PhysicsWorld::Get().SyncTransformsOf(a.GetSceneObject(), before);
        return;
    }
    // Through the controller, so that what it bumps into is reported and holds it back; the crowd then goes on
    // from where the controller stopped, not from where it wanted to be.
    const Vector3 from = t.Position();
    MoveController(a, *controller, pos - from, planned);
    const Vector3 reached = t.Position();
    const float dx = reached.x - pos.x, dz = reached.z - pos.z;
    // Height is left out, since the controller moves against the colliders and the mesh only
    // approximates them. Up to 1 cm of lag is tolerated, compared squared.
    if (dx * dx + dz * dz <= kControllerDrift * kControllerDrift) return;
    const float p[3] = {reached.x, reached.y, reached.z};
    // Slides the corridor along the mesh toward where the controller is, so the path stays
    // connected; the position read back is the one on the mesh and may differ from p.
    ag.corridor.movePosition(p, query.get(), crowd->getFilter(ag.params.queryFilterType));
    dtVcopy(ag.npos, ag.corridor.getPos());
    // A held-back agent reports how it really moves (a wall stops it), and the crowd accelerates from that.
    a._velocity = dt > 0.0f ? (reached - from) / dt : Vector3::zero();
    const float v[3] = {a._velocity.x, a._velocity.y, a._velocity.z};
    dtVcopy(ag.vel, v);
}

// A plan holds when none of its queries searched where an agent moved before it in this update: it then is the
// move that would be made now. Else the controller moves now, seeing the agents before it where they went.
void NavigationWorldImpl::MoveController(NavMeshAgent& a, CharacterController& controller, Vector3 motion,
                                         bool planned) {
    if (!planned || a._plan < 0) {
        controller.Move(motion);
        return;
    }
    const PhysicsWorldImpl::QueryBox& searched = _plannedMoves[static_cast<std::size_t>(a._plan)].searched;
    // The boxes in _moved were already widened by NoteMoved, and this one is widened too, so a
    // near miss drops the plan rather than keeping a doubtful one.
    const Vector3 tolerance = Vector3::one() * kQueryTolerance;
    if (!searched.Empty() && _moved.Meets(searched.lo - tolerance, searched.hi + tolerance, searched.layers)) {
        controller.Move(motion);
        return;
    }
    ++plansKept;
    controller.ApplyMove(motion);
}

// Where the agent's colliders were and now are, for the plans after it. The world is in sync with the move.
void NavigationWorldImpl::NoteMoved(const NavMeshAgent& a, Vector3 from, Quaternion turnedFrom) {
    if (!a._hasTreeBox) return;  // nothing under it that a query finds
    const Transform& t = a.GetTransform();
    const Vector3 to = t.Position();
    const Quaternion turned = t.Rotation();
    if (to.x == from.x && to.y == from.y && to.z == from.z && turned.x == turnedFrom.x && turned.y == turnedFrom.y &&
        turned.z == turnedFrom.z && turned.w == turnedFrom.w)
        return;
    // Covers the old and the new place in one box, as a later plan may have touched either:
    // colliders spanning 0 to 1 that move to 2 to 3 give 0 to 3.
    Vector3 lo = a._treeLo, hi = a._treeHi;
    uint32_t layers = a._treeLayers;
    PhysicsWorldImpl::QueryBox now;
    if (PhysicsWorld::Get().Impl().TreeBox(a.GetSceneObject(), now)) {
        lo = Vector3::Min(lo, now.lo);
        hi = Vector3::Max(hi, now.hi);
        layers |= now.layers;
    }
    const Vector3 tolerance = Vector3::one() * kQueryTolerance;
    _moved.Add(lo - tolerance, hi + tolerance, layers);
}

// One step for all placed agents. Requests go in before the crowd advances. Plans are made after
// it, because they need its new positions, but before the first ReadBack moves anything.
void NavigationWorldImpl::Update(float dt) {
    if (!crowd) return;
    for (NavMeshAgent* a : agents)
        if (a->_crowdIndex >= 0) ApplyRequests(*a);
    // With a zero step the crowd stands still, yet requests are still handed over and positions
    // read back.
    if (dt > 0.0f) crowd->update(dt, nullptr);
    const bool planned = movesPlannedAtOnce = PlanControllerMoves();
    for (NavMeshAgent* a : agents)
        if (a->_crowdIndex >= 0) ReadBack(*a, dt, planned);
}

// Many walkers with controllers plan their moves at once on all cores, against the world as it stands before any
// of them moves, and apply them in order. Each plan notes the box its queries searched; a plan whose box meets
// where an earlier walker moved is dropped, and that walker moves then. So every walk is the one made one at a
// time, whatever the number of cores.
bool NavigationWorldImpl::PlanControllerMoves() {
    _plannedMoves.clear();
    _moved.Clear();
    plansKept = 0;
    std::size_t controllers = 0;
    for (NavMeshAgent* a : agents) {
        a->_plan = -1;
        if (a->_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = crowd->getAgent(a->_crowdIndex);
        const CharacterController* controller = a->_controller.Get();
        if (ag && ag->active && controller != nullptr && controller->IsActiveAndEnabled()) ++controllers;
    }
    // Too few to plan: with the threshold at 64, 63 active controllers move one at a time.
    if (controllers < plannedMovesFrom) return false;
    _moved.Reserve(agents.size());
    PhysicsWorld& physics = PhysicsWorld::Get();
    // Brings the physics world up to date once, before the parallel part, so the plans query the
    // same state.
    physics.SyncTransforms();
    PhysicsWorldImpl& queries = physics.Impl();
    for (NavMeshAgent* a : agents) {
        if (a->_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = crowd->getAgent(a->_crowdIndex);
        if (!ag || !ag->active) continue;
        const Vector3 position = a->GetTransform().Position();
        PhysicsWorldImpl::QueryBox tree;
        // Noted for agents without a controller too, since their moves can also invalidate a plan.
        a->_hasTreeBox = queries.TreeBox(a->GetSceneObject(), tree);
        a->_treeLo = tree.lo;
        a->_treeHi = tree.hi;
        a->_treeLayers = tree.layers;
        CharacterController* controller = a->_controller.Get();
        if (controller == nullptr || !controller->IsActiveAndEnabled()) continue;
        a->_plan = static_cast<int>(_plannedMoves.size());
        _plannedMoves.push_back({controller, Vector3{ag->npos[0], ag->npos[1], ag->npos[2]} - position, {}});
    }
    // Each task writes only its own entry, and the list does not grow while they run. The recorder
    // lives for the length of PlanMove and collects the searched box.
    Parallel::For(static_cast<int>(_plannedMoves.size()), [this](int i) {
        PlannedMove& move = _plannedMoves[static_cast<std::size_t>(i)];
        const PhysicsWorldImpl::QueryRecorder recorder(move.searched);
        move.controller->PlanMove(move.motion);
    });
    return true;
}

}  // namespace engine::detail
