#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/frame/ILazy.h"
#include "game/units/UnitTag.h"

namespace game {

// The scene's enemy tags, gathered afresh every frame, for code that searches the enemies around it.
class UnitHasher : public GameStateMachineUser, public ILazy {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The tags found by the last gathering that still exist now.
    const std::vector<engine::Ref<Enemy>>& Enemies();

private:
    void Rebuild();

    // Both kept across frames, so that a gathering allocates nothing once they have grown.
    std::vector<Enemy*> _found;
    std::vector<engine::Ref<Enemy>> _enemies;
};

}  // namespace game
