/*
 * Keeps one static list of pausable members. Members add themselves in Awake through the hub that
 * LazySugar finds, and the hub drops dead entries when the state machine reports a state.
 */
#include "game/flow/PausablesHub.h"
#include "engine/content/TypeRegistry.h"

#include "game/frame/LazySugar.h"

namespace game {

std::vector<engine::Ref<PausablesMember>>& PausablesHub::Pausables() {
    static std::vector<engine::Ref<PausablesMember>> pausables;
    return pausables;
}

void PausablesHub::OnEnable() {
    _gameStateMachine = LazySugar::FindLazy<GameStateMachine>();
    if (!_gameStateMachine) return;
    // Append emits GameState for each accepted state, so one subscription covers all types.
    // Passing both owner and guard ends the callback with either the object or this component.
    _gameStateMachine->On<GameState>([this] { UpdatePausablesActivityAccordingToState(); }, &GetSceneObject(), this);
}

void PausablesHub::UpdatePausablesActivityAccordingToState() {
    // A member is gone with its component or its object; a Ref answers both.
    std::erase_if(Pausables(), [](const engine::Ref<PausablesMember>& m) { return !m; });
}

void PausablesHub::AddPausable(PausablesMember* newPausable) { Pausables().emplace_back(newPausable); }

void PausablesMember::Awake() {
    // Without a hub the member stays unregistered.
    if (PausablesHub* hub = LazySugar::FindLazy<PausablesHub>()) hub->AddPausable(this);
}


RANKFIRE_COMPONENT(PausablesHub) {}
RANKFIRE_COMPONENT(PausablesMember) {}

}  // namespace game
