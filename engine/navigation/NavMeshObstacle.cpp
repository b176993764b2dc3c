/*
 * Marks the navigation mesh stale when a carving obstacle comes or goes, so the next use bakes
 * with or without its cut.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    if (carve) NavigationWorld::Get().MarkDirty();
}

void NavMeshObstacle::OnDisable() {
    if (!carve || !World::Exists()) return;
    if (NavigationWorld* nav = World::Current().FindExtension<NavigationWorld>()) nav->MarkDirty();
}

}  // namespace engine
