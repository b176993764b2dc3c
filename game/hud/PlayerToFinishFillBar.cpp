/*
 * Measures the player's progress in z from the position recorded at start; the finish is read
 * again on each calculation.
 */
#include "game/hud/PlayerToFinishFillBar.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void PlayerToFinishFillBar::Start() {
    _player = engine::World::Current().FindObjectOfType<Player>();
    _finish = engine::World::Current().FindObjectOfType<Finish>();
    if (_player) _startZ = _player->GetTransform().Position().z;
}

float PlayerToFinishFillBar::Calculate() {
    // Either one missing leaves the bar empty.
    if (!_player || !_finish) return 0.0f;
    const float way = _finish->GetTransform().Position().z - _startZ;
    // A finish where the player starts is reached at once.
    if (way == 0.0f) return 1.0f;
    // From 10 to a finish at 110, a player at 35 gives 25 / 100 = 0.25.
    return (_player->GetTransform().Position().z - _startZ) / way;
}

RANKFIRE_COMPONENT(PlayerToFinishFillBar) { t.Base<FillBarBase>(); }

}  // namespace game
