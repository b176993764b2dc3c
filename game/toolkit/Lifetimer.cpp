#include "game/toolkit/Lifetimer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "game/health/HealthSugar.h"

namespace game {

void Lifetimer::OnEnable() {
    if (lifetime.sqrMagnitude() < 1e-10f) return;
    _calculatedLifetime = engine::Random::Range(lifetime.x, lifetime.y);
    // The kill comes at the lifetime drawn, so that a fade timed by it ends with the object.
    HealthSugar::KillSelf(GetSceneObject(), _calculatedLifetime, false);
}

RANKFIRE_COMPONENT(Lifetimer) { t.Field("lifetime", &Lifetimer::lifetime); }

}  // namespace game
