// The navigation components' and bake settings' designer-set fields, as content files name them.
#include "engine/content/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

// An area out of range is accepted here; the bake clamps it and logs an error.
RANKFIRE_COMPONENT(NavMeshSurface) { t.Field("area", &NavMeshSurface::area); }
RANKFIRE_COMPONENT(NavMeshObstacle) {
    // A change of these values after a bake shows only once the mesh is baked again.
    t.Field("center", &NavMeshObstacle::center).Field("size", &NavMeshObstacle::size).Field("carve", &NavMeshObstacle::carve);
}
RANKFIRE_COMPONENT(NavMeshAgent) {
    // Just the tuning values are listed; destination, velocity and crowd slot are runtime state
    // that starts from the member defaults.
    t.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Field("isStopped", &NavMeshAgent::isStopped);
}
RANKFIRE_ASSET(NavMeshBakeSettings) {
    // Nothing is range-checked here; Problem tests the values at the bake. A setting added later
    // needs a line here, in SetBakeSettings and in Problem.
    t.Field("agentRadius", &NavMeshBakeSettings::agentRadius)
        .Field("agentHeight", &NavMeshBakeSettings::agentHeight)
        .Field("agentMaxClimb", &NavMeshBakeSettings::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshBakeSettings::agentMaxSlope)
        .Field("cellSize", &NavMeshBakeSettings::cellSize)
        .Field("cellHeight", &NavMeshBakeSettings::cellHeight);
}

}  // namespace engine
