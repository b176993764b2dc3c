/*
 * Flips an agent's isStopped flag and touches nothing else, so SetStarted undoes SetStopped.
 */
#include "game/movement/NavMeshExt.h"

#include "engine/navigation/NavMeshAgent.h"

namespace game {

void NavMeshExt::SetStopped(engine::NavMeshAgent& agent) { agent.isStopped = true; }

void NavMeshExt::SetStarted(engine::NavMeshAgent& agent) { agent.isStopped = false; }

}  // namespace game
