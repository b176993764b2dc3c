/*
 * Caches a world search for enemies by frame number, so that several askers in one frame share a
 * single search.
 */
#include "game/spawning/UnitHasher.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

const std::vector<engine::Ref<Enemy>>& UnitHasher::Enemies() {
    if (_gatheredFrame != engine::Time::frameCount()) Rebuild();
    // Pruned on each ask, since an enemy can go after the gathering; one added after it waits for
    // a later frame's gathering.
    std::erase_if(_enemies, [](const engine::Ref<Enemy>& e) { return !e; });
    return _enemies;
}

void UnitHasher::Rebuild() {
    _gatheredFrame = engine::Time::frameCount();
    _found.clear();
    engine::World::Current().FindObjectsOfType(_found);
    _enemies.clear();
    for (Enemy* e : _found) _enemies.emplace_back(e);
}

RANKFIRE_COMPONENT(UnitHasher) {}

}  // namespace game
