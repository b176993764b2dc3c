/*
 * Takes a snapshot of the world's enemy units on enabling and shrinks it as their death events
 * fire. Units that appear later are not listed until it is enabled again. Disabling gives back the
 * subscriptions but leaves the list as it is.
 */
#include "game/spawning/UnitsHasher.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void UnitsHasher::OnEnable() {
    _enemies.clear();
    for (EnemyUnit* enemy : engine::World::Current().FindObjectsOfType<EnemyUnit>()) {
        _enemies.emplace_back(enemy);
        // An enemy without a UnitDeath is listed too, but no death event takes it off.
        if (UnitDeath* death = enemy->unitDeath.Get())
            _watches.push_back({engine::Ref<UnitDeath>(death), death->Died.Subscribe(this, &UnitsHasher::RemoveDeadEnemyFromList)});
    }
}

void UnitsHasher::OnDisable() {
    for (const DeathWatch& w : _watches)
        if (UnitDeath* death = w.death.Get()) death->Died.Unsubscribe(w.token);
    _watches.clear();
}

void UnitsHasher::RemoveDeadEnemyFromList(EnemyUnit* e) {
    std::erase_if(_enemies, [e](const engine::Ref<EnemyUnit>& listed) { return listed.Raw() == e && listed; });
}

RANKFIRE_COMPONENT(UnitsHasher) {}

}  // namespace game
