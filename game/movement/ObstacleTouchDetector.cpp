/*
 * Filters the character controller's hits down to those on marked obstacles.
 */
#include "game/movement/ObstacleTouchDetector.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

void ObstacleTouchDetector::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // The event is raised per reported hit, so listeners must take repeats while contact lasts.
    if (hit.collider != nullptr && hit.collider->GetSceneObject().GetComponent<ObstacleColliderMark>() != nullptr)
        TouchedObstacle.Invoke();
}

RANKFIRE_COMPONENT(ObstacleColliderMark) {}
RANKFIRE_COMPONENT(ObstacleTouchDetector) {}

}  // namespace game
