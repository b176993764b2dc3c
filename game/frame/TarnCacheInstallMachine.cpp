/*
 * Collects the systems on its own object, initializes them, and only then lists them with the
 * dispatcher. They stay inactive until OnLateEnable, which the base calls after the first-enable
 * hook. Later steps go through the same stored list and pass over members that have been
 * destroyed.
 */
#include "game/frame/TarnCacheInstallMachine.h"
#include "engine/content/TypeRegistry.h"

#include "game/frame/TarnCacheCore.h"

namespace game {

void TarnCacheInstallMachine::InstallNewSystems() {
    systems.clear();
    _alive.clear();
    engine::SceneObject& self = GetSceneObject();
    for (std::size_t i = 0; i < self.ComponentCount(); ++i) {
        engine::Component& c = self.GetComponentAt(i);
        if (auto* system = dynamic_cast<ITarnCached*>(&c)) {
            systems.push_back(system);
            // Pushed together with the system so that one index serves both vectors.
            _alive.emplace_back(&c);
        }
    }
    // Every Init comes before any registration, so a pass cannot reach a system still waiting for
    // its own.
    InitializeSystems();
    // Liveness is tested again because an Init may have destroyed a member.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (_alive[i]) TarnCacheCore::AddSystem(systems[i]);
}

void TarnCacheInstallMachine::InitializeSystems() {
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (auto* init = dynamic_cast<ITarnInit*>(systems[i]); init && _alive[i]) init->Init();
}

void TarnCacheInstallMachine::OnLateEnable() {
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (_alive[i]) systems[i]->SetTarnCacheSystemActive(true);
}

void TarnCacheInstallMachine::OnDisable() {
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (_alive[i]) systems[i]->SetTarnCacheSystemActive(false);
}

void TarnCacheInstallMachine::OnDestroy() { RemoveSystems(); }

void TarnCacheInstallMachine::RemoveSystems() {
    // Takes out the single entry that installation added; if the dispatcher was already reset,
    // this changes nothing.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (_alive[i]) TarnCacheCore::RemoveSystem(systems[i]);
}


RANKFIRE_COMPONENT(TarnCacheInstallMachine) {}

}  // namespace game
