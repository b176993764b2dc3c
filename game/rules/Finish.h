#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/rules/OnceObjectInteractor.h"
#include "game/units/UnitTag.h"

namespace game {

// The finish zone: the player's first touch wins the level.
class Finish final : public OnceObjectInteractor<Player> {
public:
    engine::Ref<engine::SceneObject> _activateOnWin;  // switched on at the finish, or none

protected:
    void OnInteract(Player& player) override;
};

}  // namespace game
