#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/ILazy.h"

namespace game {

class PausablesMember;

// The register of pausable components; prunes the gone ones after every state change.
class PausablesHub : public engine::Component, public ILazy {
public:
    void OnEnable() override;

    void UpdatePausablesActivityAccordingToState();
    void AddPausable(PausablesMember* newPausable);

    static std::vector<engine::Ref<PausablesMember>>& Pausables();

private:
    engine::Ref<GameStateMachine> _gameStateMachine;
};

class PausablesMember : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
