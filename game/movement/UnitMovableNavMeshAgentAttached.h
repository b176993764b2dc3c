#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/units/UnitMovable.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class UnitMovableTarget;
class UnitMovableState;

// Walks the unit over the navigation mesh with its agent: each frame its strategy decides, toward its target,
// whether to follow or to stop and announce the attack distance. Movement is allowed until a strike holds it
// or the unit dies; damage allows it again.
class UnitMovableNavMeshAgentAttached final : public UnitMovable, public ITarnRun {
public:
    engine::Ref<engine::NavMeshAgent> unitAgent;       // on the unit's root: it moves the root
    engine::Ref<UnitMovableTarget> unitMovableTarget;  // where to go
    engine::Ref<UnitMovableState> unitMovableState;    // how to go there
    float updateDestinationTimeStep = 0.3f;            // seconds, the least time between two destination updates
    float updateTimer = 0.0f;                          // seconds since the last destination update
    bool agentWarped = false;                          // the agent has been placed on the navigation mesh
    bool agentStopped = false;                         // the agent has been told to stop

    // Farthest from the unit's root that a mesh point may be for the agent to be placed on it.
    static constexpr float kWarpSearchDistance = 3.0f;  // metres

    engine::Vector3 TargetPosition() const;
    // From the unit's root to the target.
    float DistanceToTarget() const;
    engine::Vector3 UnitPosition() const;

    // Places and starts the agent first; an agent that cannot be placed gets no destination.
    void SetDestination(engine::Vector3 destination);
    // SetDestination once the update step has passed since the last update.
    void TrySetDestination(engine::Vector3 destination);
    void TryStartAgent();
    void TryStopAgent();
    // Places the unit and its agent on the nearest mesh point once; until it succeeds every call tries again.
    void TryWarpAgent();
    // Stops the unit where it stands and holds it until movement is allowed again; the agent is placed anew.
    void ResetUnitMovement();
    void AllowMovement(int32_t damage);

    void UpdateMovable(engine::Vector3 destination) override { SetDestination(destination); }
    // Fails naming the first of unitAgent, unitMovableTarget and unitMovableState that is missing.
    void OnSetup() override;
    void Run() override;
    void OnDisable() override;

private:
    bool IsWired() const;
    void Move();
    void TrySetupAgent();
};

}  // namespace game
