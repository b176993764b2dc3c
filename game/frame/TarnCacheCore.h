#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "game/frame/TarnInterfaces.h"

namespace game {

// One place in a pass's list. For a TarnCache (every system of the game) the pass reads its active flag in
// place, which spares the virtual call through the interface's virtual base, most of a pass's cost.
template <typename I>
struct ListedSystem {
    I* system;
    // The system's own flag; null for a system that is not a TarnCache, which is asked through IsActive().
    const bool* activeFlag;

    bool IsActive() const { return activeFlag != nullptr ? *activeFlag : system->IsActive(); }
};

// The process-wide dispatcher: flat lists of systems walked once per frame, physics step and late frame.
// It catches nothing: a failure in a system ends that pass for the frame.
class TarnCacheCore {
public:
    TarnCacheCore() = delete;

    static void AddSystem(ITarnCached* system);
    // Removes the first occurrence from each list the system belongs to; an unlisted system changes nothing.
    static void RemoveSystem(ITarnCached* system);
    // Removes every occurrence; for systems that are going away while still listed.
    static void RemoveSystemEverywhere(ITarnCached* system);

    static void Run();
    static void FixedRun();
    static void LateRun();

    static void Reset();
    static void ResetLists();
    static void ResetActions();
    static void UpdateCounts();

    static std::vector<ListedSystem<ITarnRun>>& RunSystems();
    static std::vector<ListedSystem<ITarnFixedRun>>& FixedRunSystems();
    static std::vector<ListedSystem<ITarnLateRun>>& LateRunSystems();
    static int32_t RunCount();
    static int32_t FixedRunCount();
    static int32_t LateRunCount();

    // Extra actions, each invoked once at the end of its pass when it has a subscriber.
    static engine::Event<>& OnRun();
    static engine::Event<>& OnFixedRun();
    static engine::Event<>& OnLateRun();
};

}  // namespace game
