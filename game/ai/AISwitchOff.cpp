/*
 * Reacts to the end of the level by stopping an agent that is still enabled before disabling it; a
 * missing agent or EnemyAI is simply skipped.
 */
#include "game/ai/AISwitchOff.h"

#include "engine/content/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/ai/EnemyAI.h"

namespace game {

void AISwitchOff::OnGameFinish() {
    if (engine::NavMeshAgent* agent = Get<engine::NavMeshAgent>(); agent != nullptr && agent->IsEnabled()) {
        agent->isStopped = true;
        agent->SetEnabled(false);
    }
    if (EnemyAI* ai = Get<EnemyAI>()) ai->SetEnabled(false);
}

RANKFIRE_COMPONENT(AISwitchOff) {}

}  // namespace game
