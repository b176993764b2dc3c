// One dispatcher pass over 10,000 active systems, beside a plain loop over a std::vector of the same
// interface pointers with the same flag test, on the same objects. The plain loop is compiled beside the final
// CountingSystem, so the compiler may check for it and inline its Run; the dispatcher's pass makes the call.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "game/frame/TarnCache.h"
#include "game/frame/TarnCacheCore.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kSystems = 10000;

class CountingSystem final : public game::TarnCache, public game::ITarnRun {
public:
    void Run() override { ++ticks; }
    int ticks = 0;
};

struct Scene {
    engine::World world;
    std::vector<CountingSystem*> systems;

    Scene() {
        game::TarnCacheCore::Reset();
        systems.reserve(kSystems);
        for (int i = 0; i < kSystems; ++i) {
            engine::SceneObject& o = engine::SceneObject::Create("system");
            systems.push_back(&o.AddComponent<CountingSystem>());
            o.AddComponent<game::TarnCacheInstallMachine>();
        }
    }
    ~Scene() { game::TarnCacheCore::Reset(); }
};

void BM_DispatcherPass(benchmark::State& state) {
    Scene scene;
    if (game::TarnCacheCore::RunCount() != kSystems) state.SkipWithError("systems were not registered");
    support::AllocationScope allocations;
    for (auto _ : state) game::TarnCacheCore::Run();
    state.counters["allocations"] = static_cast<double>(allocations.Count());
    state.SetItemsProcessed(state.iterations() * kSystems);
    benchmark::DoNotOptimize(scene.systems.front()->ticks);
}
BENCHMARK(BM_DispatcherPass);

void BM_PlainVectorLoop(benchmark::State& state) {
    Scene scene;
    std::vector<game::ITarnRun*> plain(scene.systems.begin(), scene.systems.end());
    for (auto _ : state)
        for (game::ITarnRun* s : plain)
            if (s->IsActive()) s->Run();
    state.SetItemsProcessed(state.iterations() * kSystems);
    benchmark::DoNotOptimize(scene.systems.front()->ticks);
}
BENCHMARK(BM_PlainVectorLoop);

}  // namespace
