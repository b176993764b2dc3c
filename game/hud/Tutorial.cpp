/*
 * A tap on the unlocked overlay pushes RunningState and then destroys the overlay's object.
 */
#include "game/hud/Tutorial.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/flow/GameState.h"

namespace game {

void Tutorial::OnClick() {
    if (_isLocked) return;
    engine::Required(CommonLazyFacade::StateMachine()).Push<RunningState>();
    // Comes last, because this component belongs to the object being destroyed.
    engine::World::Current().Destroy(&GetSceneObject());
}

RANKFIRE_COMPONENT(Tutorial) { t.Base<ButtonListener>(); }

}  // namespace game
