/*
 * Marks the navigation mesh stale when walkable ground comes or goes, without making a navigation
 * world just for a disable.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

void NavMeshSurface::OnEnable() { NavigationWorld::Get().MarkDirty(); }

void NavMeshSurface::OnDisable() {
    if (!World::Exists()) return;
    if (NavigationWorld* nav = World::Current().FindExtension<NavigationWorld>()) nav->MarkDirty();
}

}  // namespace engine
