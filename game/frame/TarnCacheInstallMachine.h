#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/MonoInstallable.h"
#include "game/frame/TarnInterfaces.h"

namespace game {

// Registers the systems of its own scene object with the dispatcher the first time the object is enabled;
// afterwards enabling and disabling only switch their active flags, and destruction unregisters them.
class TarnCacheInstallMachine final : public MonoInstallable {
public:
    TarnCacheInstallMachine() { systems.reserve(8); }

    void OnDisable() override;
    void OnDestroy() override;

    void InstallNewSystems();
    void InitializeSystems();
    void RemoveSystems();

    // Every component of the own object that is a system (children not searched, disabled ones included).
    std::vector<ITarnCached*> systems;

protected:
    void OnFirstEnable() override { InstallNewSystems(); }
    void OnLateEnable() override;

private:
    // Liveness of each member of `systems`, index for index: a member may be destroyed before the machine.
    std::vector<engine::Ref<engine::Component>> _alive;
};

}  // namespace game
