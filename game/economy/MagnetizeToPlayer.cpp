/*
 * Moves the object straight at the player by a step that grows each frame, once a touch or a call
 * to StartMagnetize has made the step non-zero.
 */
#include "game/economy/MagnetizeToPlayer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/facades/CommonGameplayFacade.h"

namespace game {

void MagnetizeToPlayer::Start() { _player = CommonGameplayFacade::Player(); }

void MagnetizeToPlayer::Update() {
    // Still items write nothing, so their transforms stay unchanged for the physics and the renderer.
    if (_magnetForceFactor == 0.0f || !_player) return;
    // The step grows before it is used: 0.1 with a factor of 1.01 moves 0.101 in the first frame
    // and 0.10201 in the next.
    _magnetForceFactor *= magnetForceIncrease;
    engine::Transform& self = GetTransform();
    _magnetForce = (_player->CachedTransform().Position() - self.Position()).normalized() * _magnetForceFactor;
    self.SetPosition(self.Position() + _magnetForce);
}

void MagnetizeToPlayer::OnTriggerEnter(engine::Collider& other) {
    // Another touch sets the step back to magnetStartForce.
    if (other.GetSceneObject().GetComponent<game::Player>() != nullptr) StartMagnetize();
}

RANKFIRE_COMPONENT(MagnetizeToPlayer) {
    t.Field("magnetStartForce", &MagnetizeToPlayer::magnetStartForce)
        .Field("magnetForceIncrease", &MagnetizeToPlayer::magnetForceIncrease);
}

}  // namespace game
