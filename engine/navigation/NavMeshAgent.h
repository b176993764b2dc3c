#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"

namespace engine {

class CharacterController;
class NavigationWorld;
namespace detail {
class NavigationWorldImpl;
}

// Walks its object over the navigation mesh toward a destination, avoiding other agents. The navigation world
// moves the transform once per frame while the agent is active and enabled; a disabled agent leaves its
// transform alone and keeps its destination for when it is enabled again. An agent is placed on the mesh at
// the nearest point of its transform when it is first advanced, or by Warp. An object with a character controller
// is moved through it: walls stop it and are reported as the controller's hits.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // metres/second, top speed
    float angularSpeed = 120.0f;  // degrees/second the object turns toward its motion
    float acceleration = 8.0f;    // metres/second^2
    float stoppingDistance = 0.0f;  // metres from the destination where it stops
    float radius = 0.5f;          // metres, for avoidance
    float height = 2.0f;          // metres
    uint32_t areaMask = kAllNavMeshAreas;
    bool isStopped = false;       // keeps the destination but brakes to a halt

    // False when the point is not within reach of the mesh (nothing changes then) or there is no mesh.
    bool SetDestination(Vector3 target);
    // Forgets the destination; the agent brakes to a halt.
    void ResetPath();
    bool HasPath() const { return _hasDestination; }
    Vector3 Destination() const { return _destination; }
    // Moves the agent and its object to the nearest mesh point of `position` at once; false (nothing moves)
    // when there is no mesh point near it.
    bool Warp(Vector3 position);

    Vector3 Velocity() const { return _velocity; }
    // Along the path's next corners to the destination; 0 without a path, infinity before the path is known.
    float RemainingDistance() const { return _remainingDistance; }
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseEngineLinks() override;

private:
    friend class NavigationWorld;
    friend class detail::NavigationWorldImpl;

    Ref<CharacterController> _controller;  // on the same object, taken when it joins the crowd
    Vector3 _destination = Vector3::zero();
    Vector3 _velocity = Vector3::zero();
    float _remainingDistance = 0.0f;
    int _crowdIndex = -1;          // slot in the crowd while placed
    bool _hasDestination = false;
    bool _requestPending = false;  // destination not yet handed to the crowd
    bool _brakeApplied = false;    // the crowd holds a zero-velocity request for isStopped / arrival
    bool _arrived = false;
    bool _reportedNoMesh = false;
    bool _registered = false;
    // In an update whose moves are planned at once: this agent's plan (or -1), and the box round its colliders
    // before it moves, if it has any (PhysicsWorldImpl::TreeBox).
    int _plan = -1;
    bool _hasTreeBox = false;
    Vector3 _treeLo, _treeHi;
    uint32_t _treeLayers = 0;
};

}  // namespace engine
