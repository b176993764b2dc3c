// The crowd update of one frame on a baked level (a floor with carved pillars), with its heap allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr float kHalfSize = 40.0f;

// world comes before nav because members are initialised in the order of declaration, and nav
// refers to an extension of that world.
struct Level {
    std::unique_ptr<World> world = std::make_unique<World>();
    NavigationWorld& nav = world->Extension<NavigationWorld>();
    std::vector<NavMeshAgent*> agents;
    std::mt19937 rng{42};
    // Spots stay 2 m inside the floor's edge, from -38 to 38 on each axis. With the fixed seed,
    // the start positions and first destinations repeat from run to run.
    std::uniform_real_distribution<float> spot{-kHalfSize + 2.0f, kHalfSize - 2.0f};

    explicit Level(int agentCount) {
        SceneObject& floor = SceneObject::Create("Floor");
        // The box is 1 m high, so its centre at -0.5 puts the top at y = 0, the height at which
        // agents and destinations are given.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {2 * kHalfSize, 1, 2 * kHalfSize};
        floor.AddComponent<NavMeshSurface>();
        // A grid of 7 x 7 = 49 pillars, with centres from -25 to 35 on both axes, 10 m apart.
        for (int i = -3; i <= 3; ++i)
            for (int j = -3; j <= 3; ++j) {
                SceneObject& pillar = SceneObject::Create("Pillar");
                pillar.GetTransform().SetPosition({i * 10.0f + 5.0f, 1, j * 10.0f + 5.0f});
                pillar.AddComponent<NavMeshObstacle>().size = {2, 2, 2};
            }
        nav.Bake();
        for (int i = 0; i < agentCount; ++i) {
            SceneObject& o = SceneObject::Create("Agent" + std::to_string(i));
            o.GetTransform().SetPosition({spot(rng), 0, spot(rng)});
            agents.push_back(&o.AddComponent<NavMeshAgent>());
        }
        nav.UpdateAgents(0.02f);  // places them
        for (NavMeshAgent* a : agents) NewDestination(*a);
    }
    // Draws spots until SetDestination accepts one, so it returns only for an agent that can take
    // a destination. The constructor therefore calls it after the bake and after the first
    // UpdateAgents.
    void NewDestination(NavMeshAgent& a) {
        while (!a.SetDestination({spot(rng), 0, spot(rng)})) {
        }
    }
    // One frame: agents that arrived pick a new destination, then the crowd advances.
    void Frame() {
        // Without new destinations the crowd would come to rest, and later iterations would time
        // standing agents. The cost of choosing them is part of the measured frame.
        for (NavMeshAgent* a : agents)
            if (a->RemainingDistance() < 0.5f) NewDestination(*a);
        nav.UpdateAgents(0.02f);
    }
};

void BM_CrowdUpdate(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) level.Frame();  // warm-up: paths planned, crowd buffers at their size
    std::size_t allocations = 0;
    for (auto _ : state) {
        support::AllocationScope scope;
        level.Frame();
        allocations += scope.Count();
    }
    // Counted after the timed loop, so that a run in which agents were off the mesh can be told
    // from one that was merely fast.
    int placed = 0;
    for (NavMeshAgent* a : level.agents) placed += a->IsOnNavMesh() ? 1 : 0;
    state.counters["agents placed"] = placed;
    state.counters["allocations/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
