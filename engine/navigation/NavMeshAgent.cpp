/*
 * Turns game calls into state the navigation world acts on: a destination is only recorded here
 * and walked from its next step, while a warp moves the transform at once. Both change nothing
 * when no mesh point is near. Enabling registers the agent with the world and disabling withdraws
 * it.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/detail/NavigationWorldImpl.h"

namespace engine {

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavigationWorld& nav = NavigationWorld::Get();
    if (!nav.HasMesh()) return false;
    Vector3 onMesh;
    dtPolyRef ref;
    if (!nav.Impl().Nearest(target, nav.Impl().PlacementExtents(), areaMask, onMesh, ref)) return false;
    // The raw target is kept, not the mesh point found; ApplyRequests snaps it again to the mesh
    // of that moment.
    _destination = target;
    _hasDestination = true;
    _requestPending = true;
    _arrived = false;
    _remainingDistance = std::numeric_limits<float>::infinity();
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _requestPending = false;
    // Cleared so that the next ApplyRequests resets the crowd's target once.
    _brakeApplied = false;
    _arrived = false;
    _remainingDistance = 0.0f;
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavigationWorld& nav = NavigationWorld::Get();
    if (!nav.HasMesh()) return false;
    Vector3 onMesh;
    dtPolyRef ref;
    if (!nav.Impl().Nearest(position, nav.Impl().PlacementExtents(), areaMask, onMesh, ref)) return false;
    GetTransform().SetPosition(onMesh);
    // Only an agent the world steps joins the crowd; a disabled one is placed where it stands when enabled.
    if (_registered && !nav.Impl().Place(*this, onMesh)) return false;
    _reportedNoMesh = false;
    return true;
}

void NavMeshAgent::OnEnable() { NavigationWorld::Get().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (!World::Exists()) return;
    // FindExtension, unlike Get, does not make a navigation world just to leave it.
    if (NavigationWorld* nav = World::Current().FindExtension<NavigationWorld>()) nav->Unregister(*this);
}

void NavMeshAgent::ReleaseEngineLinks() { OnDisable(); }

}  // namespace engine
