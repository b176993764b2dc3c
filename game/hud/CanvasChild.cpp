/*
 * Puts its object under the canvas found at the moment it starts, so a canvas must already be in
 * the scene. Without one, the error names the object.
 */
#include "game/hud/CanvasChild.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace game {

void CanvasChild::Start() {
    engine::Canvas* canvas = engine::World::Current().FindObjectOfType<engine::Canvas>();
    if (canvas == nullptr)
        throw engine::NullReferenceError("CanvasChild on \"" + GetName() + "\" found no canvas in the scene.");
    GetSceneObject().SetParent(&canvas->GetSceneObject());
}

RANKFIRE_COMPONENT(CanvasChild) {}

}  // namespace game
