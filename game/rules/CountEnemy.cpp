#include "game/rules/CountEnemy.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "game/frame/Refs.h"
#include "game/rules/EnemiesCounter.h"

namespace game {

void CountEnemy::OnFirstEnable() {
    // Both references are required before anything is listed: a half-wired enemy must not block the win.
    const engine::Ref<EnemyUnit> enemy = &*enemyUnit;  // fails here when unset
    UnitDeath& death = *unitDeath;
    const engine::Ref<EnemiesCounter> counter(Refs::GetNotNull<EnemiesCounter>());
    counter->EnemyUnits.push_back(enemy);
    // Once for the enemy's life; the counter may have gone with its scene before the enemy dies.
    death.OnDeath.Subscribe(this, [counter, enemy] {
        EnemiesCounter* live = counter.Get();
        if (live == nullptr) return;
        std::vector<engine::Ref<EnemyUnit>>& list = live->EnemyUnits;
        if (auto found = std::find(list.begin(), list.end(), enemy); found != list.end()) list.erase(found);
    });
}

RANKFIRE_COMPONENT(CountEnemy) {
    t.Field("enemyUnit", &CountEnemy::enemyUnit).Field("unitDeath", &CountEnemy::unitDeath);
}

}  // namespace game
