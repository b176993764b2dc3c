/*
 * Switches between two bodies and punches the one now visible, unless the dot started only moments
 * ago.
 */
#include "game/hud/Dot.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "game/presentation/TweenSugar.h"

namespace game {

void Dot::Start() { _timeSinceStart = engine::Time::time(); }

void Dot::SetIsFilled(bool filled) {
    _onBody->SetActive(filled);
    _offBody->SetActive(!filled);
    // A call 0.05 s after the start switches silently; one at 0.5 s punches.
    if (engine::Time::time() - _timeSinceStart >= kQuietSeconds)
        TweenSugar::PunchUI((filled ? _onBody : _offBody)->GetTransform());
}

RANKFIRE_COMPONENT(Dot) { t.Field("_onBody", &Dot::_onBody).Field("_offBody", &Dot::_offBody); }

}  // namespace game
