#include "game/rules/Finish.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/LazySugar.h"

namespace game {

void Finish::OnInteract(Player& /*player*/) {
    GameStateMachine& machine = engine::Required(LazySugar::FindLazy<GameStateMachine>(),
                                                 "no GameStateMachine to win the level in for " + GetName());
    // Refused with the machine's error log when the level has already ended.
    machine.Push<WinState>();
    if (engine::SceneObject* shown = _activateOnWin.Get()) shown->SetActive(true);
}

RANKFIRE_COMPONENT(Finish) { t.Base<OnceObjectInteractorBase>().Field("_activateOnWin", &Finish::_activateOnWin); }

}  // namespace game
