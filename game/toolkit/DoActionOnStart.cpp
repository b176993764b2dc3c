#include "game/toolkit/DoActionOnStart.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace game {

void DoActionOnStart::Start() {
    const float wait = engine::Random::Range(delay.x, delay.y);
    // Bound to this component, the call dies with it.
    engine::DelayedCall(wait, [this] { action.Invoke(); }, false).SetTarget(*this);
}

RANKFIRE_COMPONENT(DoActionOnStart) { t.Field("action", &DoActionOnStart::action).Field("delay", &DoActionOnStart::delay); }

}  // namespace game
