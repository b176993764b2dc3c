#include "game/toolkit/SetActiveChildOnEnableAndStart.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace game {

void SetActiveChildOnEnableAndStart::ShowFirstChild() {
    // Without a child there is nothing to switch.
    if (GetSceneObject().ChildCount() > 0) GetSceneObject().GetChild(0).SetActive(true);
}

RANKFIRE_COMPONENT(SetActiveChildOnEnableAndStart) {}

}  // namespace game
