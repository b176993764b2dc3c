#include "game/toolkit/TimeSpawner.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void TimeSpawner::Update() {
    const float now = engine::Time::time();
    if (now < _timeOfNextSpawn) return;
    // The next time first: a missing template is then reported once a delay, not every frame.
    _timeOfNextSpawn = now + engine::Random::Range(_delayBetweenSpawns.x, _delayBetweenSpawns.y);
    const engine::Transform& own = GetTransform();
    template_.RequirePrototype("spawned");
    engine::content::Instantiate(*template_.Get(), own.Position(), own.Rotation());
}

RANKFIRE_COMPONENT(TimeSpawner) {
    t.Field("template", &TimeSpawner::template_).Field("_delayBetweenSpawns", &TimeSpawner::_delayBetweenSpawns);
}

}  // namespace game
