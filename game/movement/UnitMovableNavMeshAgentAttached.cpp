/*
 * Drives a navigation agent from a target and a strategy. While movement is allowed, Run places
 * the agent if needed, publishes its velocity as the unit's direction and lets the strategy choose
 * between a new destination and a stop; while movement is held, the agent is stopped once. The
 * agentWarped and agentStopped flags turn repeated requests to place, start or stop into no-ops,
 * so they may be made every frame. Death and disabling reset this state, and damage allows
 * movement again.
 */
#include "game/movement/UnitMovableNavMeshAgentAttached.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/movement/NavMeshExt.h"
#include "game/movement/UnitMovableState.h"
#include "game/movement/UnitMovableTarget.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitHealth.h"

namespace game {

engine::Vector3 UnitMovableNavMeshAgentAttached::TargetPosition() const {
    return unitMovableTarget->GetTargetPosition();
}

float UnitMovableNavMeshAgentAttached::DistanceToTarget() const {
    return engine::Vector3::Distance(TargetPosition(), UnitPosition());
}

engine::Vector3 UnitMovableNavMeshAgentAttached::UnitPosition() const { return GetUnit()->cachedTransform->Position(); }

// OnSetup, Run and OnDisable test this first; the other methods that use these references do so
// unchecked, so an outside call needs a wired mover.
bool UnitMovableNavMeshAgentAttached::IsWired() const { return unitAgent && unitMovableTarget && unitMovableState; }

void UnitMovableNavMeshAgentAttached::OnSetup() {
    game::Unit& unit = *GetUnit();
    if (!IsWired()) {
        const char* missing = !unitAgent ? "unitAgent" : !unitMovableTarget ? "unitMovableTarget" : "unitMovableState";
        throw engine::Failure("the navigation mover of the unit \"" + unit.GetName() + "\" has no " + missing);
    }
    // The agent gets the speed as it is at setup; nothing else in this class passes it on.
    unitAgent->speed = Speed();
    unit.unitDeath->OnDeath.Subscribe(this, &UnitMovableNavMeshAgentAttached::ResetUnitMovement);
    unit.unitDamageable->OnDamageApplied.Subscribe(this, &UnitMovableNavMeshAgentAttached::AllowMovement);
}

void UnitMovableNavMeshAgentAttached::Run() {
    // Not set up or not wired: the unit's installation failed and said so. Failing here every frame would also
    // stop every system after this one.
    if (GetUnit() == nullptr || !IsWired()) return;
    if (allowMovement)
        Move();
    else
        TryStopAgent();
}

void UnitMovableNavMeshAgentAttached::Move() {
    // A dead unit stays where it fell, even when a strike that was under way allows movement again.
    if (GetUnit()->unitHealth->Health() <= 0) return;
    TryWarpAgent();
    SetDirection(unitAgent->Velocity());
    // Time spent held does not count toward the update step, as only Move advances the timer.
    updateTimer += engine::Time::deltaTime();
    unitMovableState->Execute(*this);
}

void UnitMovableNavMeshAgentAttached::SetDestination(engine::Vector3 destination) {
    TrySetupAgent();
    // If placing failed, the destination is dropped, not kept; a later call has to bring it again.
    if (agentWarped) unitAgent->SetDestination(destination);
}

void UnitMovableNavMeshAgentAttached::TrySetupAgent() {
    TryWarpAgent();
    TryStartAgent();
}

void UnitMovableNavMeshAgentAttached::TrySetDestination(engine::Vector3 destination) {
    if (updateTimer < updateDestinationTimeStep) return;
    // Reset before the attempt, so even a dropped destination costs a full step: at 0.3 s and 60
    // frames per second, about 18 frames.
    updateTimer = 0.0f;
    SetDestination(destination);
}

void UnitMovableNavMeshAgentAttached::TryStartAgent() {
    if (!agentStopped) return;
    NavMeshExt::SetStarted(*unitAgent);
    agentStopped = false;
}

void UnitMovableNavMeshAgentAttached::TryStopAgent() {
    if (agentStopped) return;
    SetDirection(engine::Vector3::zero());
    TryWarpAgent();
    NavMeshExt::SetStopped(*unitAgent);
    agentStopped = true;
}

void UnitMovableNavMeshAgentAttached::TryWarpAgent() {
    if (agentWarped) return;
    engine::NavMeshAgent& agent = *unitAgent;
    engine::NavMeshHit hit;
    if (!engine::NavigationWorld::Get().SamplePosition(UnitPosition(), kWarpSearchDistance, agent.areaMask, hit))
        return;
    // The root moves before the agent accepts the point: a refused warp leaves the unit there with
    // agentWarped still false.
    GetUnit()->cachedTransform->SetPosition(hit.position);
    if (!agent.Warp(hit.position)) return;
    agent.SetEnabled(true);
    agentWarped = true;
}

void UnitMovableNavMeshAgentAttached::ResetUnitMovement() {
    updateTimer = 0.0f;
    SetDirection(engine::Vector3::zero());
    // Its own position replaces the old destination. This call also starts a stopped agent and
    // clears agentStopped, so the next Run, with movement held, gets through TryStopAgent and
    // stops it again.
    SetDestination(UnitPosition());
    allowMovement = false;
    // Cleared after SetDestination, which would otherwise place the agent at once and set the flag
    // again.
    agentWarped = false;
}

// Any reported hit lifts the hold, whatever its amount.
void UnitMovableNavMeshAgentAttached::AllowMovement(int32_t /*damage*/) { allowMovement = true; }

void UnitMovableNavMeshAgentAttached::OnDisable() {
    // A unit being destroyed has nothing left to reset, and its level's mesh may be going with it.
    if (GetUnit() == nullptr || !IsWired() || GetSceneObject().IsBeingDestroyed()) return;
    ResetUnitMovement();
}

RANKFIRE_COMPONENT(UnitMovableNavMeshAgentAttached) {
    t.Base<UnitMovable>()
        .Field("unitAgent", &UnitMovableNavMeshAgentAttached::unitAgent)
        .Field("unitMovableTarget", &UnitMovableNavMeshAgentAttached::unitMovableTarget)
        .Field("unitMovableState", &UnitMovableNavMeshAgentAttached::unitMovableState)
        .Field("updateDestinationTimeStep", &UnitMovableNavMeshAgentAttached::updateDestinationTimeStep)
        .Field("updateTimer", &UnitMovableNavMeshAgentAttached::updateTimer)
        .Field("agentWarped", &UnitMovableNavMeshAgentAttached::agentWarped)
        .Field("agentStopped", &UnitMovableNavMeshAgentAttached::agentStopped);
}

}  // namespace game
