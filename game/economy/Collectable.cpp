/*
 * Runs the part of a pick that all kinds share, then hands over to the kind's own OnPick.
 */
#include "game/economy/Collectable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "game/health/HealthSugar.h"

namespace game {

void Collectable::Pick(engine::SceneObject& owner) {
    if (_isPicked) throw engine::Failure(kAlreadyPicked);
    // Set before OnPick, so a pick attempted from inside the effect fails instead of applying it
    // twice.
    _isPicked = true;
    // A time of 0 still requests the removal, with no delay.
    if (_lifeTimeAfterPick >= 0.0f) HealthSugar::KillSelf(GetSceneObject(), _lifeTimeAfterPick, false);
    OnPick(owner);
}

RANKFIRE_ABSTRACT(Collectable) { t.Field("_lifeTimeAfterPick", &Collectable::_lifeTimeAfterPick); }

}  // namespace game
