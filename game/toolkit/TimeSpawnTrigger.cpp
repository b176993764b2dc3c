#include "game/toolkit/TimeSpawnTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

void TimeSpawnTrigger::Start() {
    // Bound to this component, the call dies with it and never finds it gone.
    const auto trigger = [this] { Trigger(); };
    engine::DelayedCall(_delayBetweenSpawns, trigger, false).SetTarget(*this);
}

RANKFIRE_COMPONENT(TimeSpawnTrigger) {
    t.Base<SpawnTrigger>().Field("_delayBetweenSpawns", &TimeSpawnTrigger::_delayBetweenSpawns);
}

}  // namespace game
