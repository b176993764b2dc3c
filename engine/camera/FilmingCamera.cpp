/*
 * Picks by linear scan, so among several enabled cameras the order in which FindObjectsOfType
 * lists them decides the result.
 */
#include "engine/camera/FilmingCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"

namespace engine {

const Camera* FilmingCameraOf(const World& world, std::vector<Camera*>& scratch) {
    scratch.clear();
    world.FindObjectsOfType(scratch);
    for (const Camera* c : scratch)
        if (c->IsEnabled()) return c;
    return nullptr;
}

}  // namespace engine
