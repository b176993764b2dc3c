/*
 * Decides when the navigation mesh is baked and drives the agents once per frame, leaving the mesh
 * and crowd work to NavigationWorldImpl. Changes only set a stale flag; the queries and the frame
 * step bake first when it is set. A frame flows from BeginFrame to UpdateAgents, which places
 * agents that hold no crowd slot before the crowd advances. A bake takes the agents out of the
 * crowd, so the same step puts them back afterwards.
 */
#include "engine/navigation/NavigationWorld.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/detail/NavigationWorldImpl.h"

namespace engine {

namespace {

// The first bad value, named, or empty when the settings can be baked with.
std::string Problem(const NavMeshBakeSettings& s) {
    struct Check {
        const char* name;
        float value;
        bool ok;
        const char* expected;
    };
    // NaN fails every comparison here, but infinity passes those with no upper bound, so the loop
    // below tests for finite values as well.
    const Check checks[] = {
        {"agentRadius", s.agentRadius, s.agentRadius >= 0.0f, ">= 0"},
        {"agentHeight", s.agentHeight, s.agentHeight > 0.0f, "> 0"},
        {"agentMaxClimb", s.agentMaxClimb, s.agentMaxClimb >= 0.0f, ">= 0"},
        {"agentMaxSlope", s.agentMaxSlope, s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f, "in (0, 90)"},
        {"cellSize", s.cellSize, s.cellSize > 0.0f, "> 0"},
        {"cellHeight", s.cellHeight, s.cellHeight > 0.0f, "> 0"},
    };
    for (const Check& c : checks)
        if (!c.ok || !std::isfinite(c.value))
            return Format("NavMeshBakeSettings.{0} is {1}, expected {2}", c.name, c.value, c.expected);
    return {};
}

}  // namespace

NavigationWorld::NavigationWorld(World& world)
    : _world(world),
      _settings(std::make_unique<NavMeshBakeSettings>()), _impl(std::make_unique<detail::NavigationWorldImpl>()) {
    if (const auto* settings = Resources::Load<NavMeshBakeSettings>("NavMeshBakeSettings")) SetBakeSettings(*settings);
}

NavigationWorld::~NavigationWorld() {
    // Agents can outlive this world; clearing their slot and flag keeps them from acting on a
    // crowd that is gone.
    for (NavMeshAgent* a : _impl->agents) {
        a->_crowdIndex = -1;
        a->_registered = false;
    }
}

NavigationWorld& NavigationWorld::Get() { return World::Current().Extension<NavigationWorld>(); }

void NavigationWorld::SetBakeSettings(const NavMeshBakeSettings& s) {
    // Values are copied one by one, so the passed object is not kept; they are checked at the bake
    // rather than here.
    _settings->agentRadius = s.agentRadius;
    _settings->agentHeight = s.agentHeight;
    _settings->agentMaxClimb = s.agentMaxClimb;
    _settings->agentMaxSlope = s.agentMaxSlope;
    _settings->cellSize = s.cellSize;
    _settings->cellHeight = s.cellHeight;
    _dirty = true;
}

bool NavigationWorld::Bake() {
    // Cleared before the outcome is known, so a failing bake is not tried again, with its error
    // line, at every use.
    _dirty = false;
    if (const std::string problem = Problem(*_settings); !problem.empty()) {
        // Agents leave first, while the crowd that holds their slots still exists.
        for (NavMeshAgent* a : _impl->agents) _impl->Remove(*a);
        _impl->crowd.reset();
        _impl->query.reset();
        _impl->mesh.reset();
        Log::Error(problem + "; the navigation mesh is not baked");
        return false;
    }
    return _impl->Bake(_world, *_settings);
}

void NavigationWorld::EnsureBaked() {
    if (_dirty) Bake();
}

bool NavigationWorld::HasMesh() {
    EnsureBaked();
    return _impl->HasMesh();
}

bool NavigationWorld::SamplePosition(Vector3 point, float maxDistance, uint32_t areaMask, NavMeshHit& hit) {
    hit = NavMeshHit{};
    EnsureBaked();
    // Written this way round so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    Vector3 found;
    dtPolyRef ref;
    if (!_impl->Nearest(point, {maxDistance, maxDistance, maxDistance}, areaMask, found, ref)) return false;
    const float distance = (found - point).magnitude();
    // The search volume is a box: with maxDistance 1 it can find a point 0.9 off on both x and z,
    // about 1.27 away, which is refused here.
    if (distance > maxDistance) return false;
    hit.position = found;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

int NavigationWorld::FindPath(Vector3 from, Vector3 to, uint32_t areaMask, Vector3* corners, int capacity) {
    EnsureBaked();
    return _impl->FindPath(from, to, areaMask, corners, capacity);
}

void NavigationWorld::BeginFrame(World& world) {
    // With no agents the frame step does not trigger a bake.
    if (_impl->agents.empty()) return;
    UpdateAgents(world.Clock().DeltaTime());
}

void NavigationWorld::SetPlannedMovesFrom(std::size_t controllers) { _impl->plannedMovesFrom = controllers; }

bool NavigationWorld::MovesPlannedAtOnce() const { return _impl->movesPlannedAtOnce; }

std::size_t NavigationWorld::PlansKept() const { return _impl->plansKept; }

void NavigationWorld::UpdateAgents(float dt) {
    EnsureBaked();
    for (NavMeshAgent* a : _impl->agents) {
        if (a->_crowdIndex >= 0) continue;
        if (!_impl->HasMesh()) {
            if (!a->_reportedNoMesh)
                Log::Error(Format("NavMeshAgent '{0}': the scene has no navigation mesh (no enabled NavMeshSurface "
                                  "with a static collider); the agent stays put",
                                  a->GetName()));
            // One error per agent until a successful warp clears the flag.
            a->_reportedNoMesh = true;
            continue;
        }
        // Place may rebuild the crowd but does not change the agents list being walked.
        if (!_impl->Place(*a, a->GetTransform().Position()) && !a->_reportedNoMesh) {
            const Vector3 p = a->GetTransform().Position();
            Log::Error(Format("NavMeshAgent '{0}': no navigation mesh near its position ({1}, {2}, {3}); the agent "
                              "stays put until it is warped onto the mesh",
                              a->GetName(), p.x, p.y, p.z));
            a->_reportedNoMesh = true;
        }
    }
    _impl->Update(dt);
}

void NavigationWorld::Register(NavMeshAgent& agent) {
    _impl->Register(agent);
    agent._registered = true;
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    _impl->Unregister(agent);
    agent._registered = false;
}

}  // namespace engine
