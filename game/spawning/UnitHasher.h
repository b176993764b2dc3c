#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/frame/ILazy.h"
#include "game/units/UnitTag.h"

namespace game {

// The scene's enemy tags, gathered afresh once a frame for code that searches the enemies around it. The
// gathering walks the whole scene, so it happens on the first ask of a frame, never for a frame that asks
// nothing.
class UnitHasher : public GameStateMachineUser, public ILazy {
public:
    // The tags found by this frame's gathering that still exist now.
    const std::vector<engine::Ref<Enemy>>& Enemies();

private:
    void Rebuild();

    int _gatheredFrame = -1;

    // Both kept across frames, so that a gathering allocates nothing once they have grown.
    std::vector<Enemy*> _found;
    std::vector<engine::Ref<Enemy>> _enemies;
};

}  // namespace game
