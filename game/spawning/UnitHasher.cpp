#include "game/spawning/UnitHasher.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void UnitHasher::Awake() {
    GameStateMachineUser::Awake();
    Rebuild();
}

void UnitHasher::OnEnable() { Rebuild(); }
void UnitHasher::Start() { Rebuild(); }
void UnitHasher::Update() { Rebuild(); }

const std::vector<engine::Ref<Enemy>>& UnitHasher::Enemies() {
    std::erase_if(_enemies, [](const engine::Ref<Enemy>& e) { return !e; });
    return _enemies;
}

void UnitHasher::Rebuild() {
    _found.clear();
    engine::World::Current().FindObjectsOfType(_found);
    _enemies.clear();
    for (Enemy* e : _found) _enemies.emplace_back(e);
}

RANKFIRE_COMPONENT(UnitHasher) {}

}  // namespace game
