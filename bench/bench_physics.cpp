// Scene queries in a level-sized world: closest-hit rays and sphere overlaps, with their heap allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kColliders = 500;
constexpr int kRays = 10000;
constexpr int kOverlaps = 1000;

// Both benchmarks build their own copy from the same seed, so they query the same 500 colliders.
struct Level {
    std::unique_ptr<World> world = std::make_unique<World>();
    PhysicsWorld& physics = world->Extension<PhysicsWorld>();
    Level() {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> pos(-50.0f, 50.0f), size(0.5f, 3.0f);
        for (int i = 0; i < kColliders; ++i) {
            SceneObject& o = SceneObject::Create("C" + std::to_string(i));
            o.SetLayer(i % 4);
            // Braced values are evaluated from left to right, which fixes the order of the random
            // draws. Heights are cut to a tenth, -5 to 5, against -50 to 50 across, so the world
            // is wide and flat like a level.
            o.GetTransform().SetPosition({pos(rng), pos(rng) * 0.1f, pos(rng)});
            // Shapes repeat every three colliders and layers every four, so each shape turns up in
            // every layer. Sphere radii run from 0.25 to 1.5 and capsule radii from 0.15 to 0.9.
            switch (i % 3) {
                case 0: o.AddComponent<BoxCollider>().size = {size(rng), size(rng), size(rng)}; break;
                case 1: o.AddComponent<SphereCollider>().radius = size(rng) * 0.5f; break;
                default: o.AddComponent<CapsuleCollider>().radius = size(rng) * 0.3f; break;
            }
            // The sizes were set after AddComponent, so the shape is refreshed to take them up.
            if (Collider* c = o.GetComponent<Collider>()) c->RefreshShape();
        }
        physics.SyncTransforms();
    }
};

void BM_ClosestRays(benchmark::State& state) {
    Level level;
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f), o(-50.0f, 50.0f);
    // Rays are drawn before the loop to keep the random generator out of the timing, and each
    // iteration casts the same ones. Directions are flattened like the world, so that fewer rays
    // leave it upwards or downwards.
    std::vector<Vector3> origins, dirs;
    for (int i = 0; i < kRays; ++i) {
        origins.push_back({o(rng), 0.0f, o(rng)});
        dirs.push_back({d(rng), d(rng) * 0.1f, d(rng)});
    }
    RaycastHit hit;
    level.physics.Raycast(origins[0], dirs[0], 200.0f, hit);  // warm-up: the broad phase sizes its ray stack once
    std::size_t allocations = 0;
    int hits = 0;
    for (auto _ : state) {
        support::AllocationScope scope;
        // The mask has bits 0 to 2 set, while Level hands out layers 0 to 3; the 125 colliders on
        // layer 3 are outside it.
        for (int i = 0; i < kRays; ++i) hits += level.physics.Raycast(origins[i], dirs[i], 200.0f, hit, 0b0111u) ? 1 : 0;
        allocations += scope.Count();
    }
    benchmark::DoNotOptimize(hits);
    // This is the total over all iterations, not an average, so a single allocation anywhere in
    // the run still shows.
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["hits/iter"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClosestRays)->Unit(benchmark::kMillisecond);

void BM_SphereOverlaps(benchmark::State& state) {
    Level level;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> o(-50.0f, 50.0f);
    std::vector<Vector3> centres;
    for (int i = 0; i < kOverlaps; ++i) centres.push_back({o(rng), 0.0f, o(rng)});
    // Results go into this fixed array, whose length is passed with each query, so the caller
    // itself needs no heap memory.
    Collider* buffer[32];
    // Runs through all the centres, where the ray benchmark casts only one ray, so the most
    // crowded sphere has been met before counting starts.
    for (const Vector3& c : centres) level.physics.OverlapSphere(c, 3.0f, buffer, 32);  // warm-up: scratch reaches its size
    std::size_t allocations = 0;
    int found = 0;
    for (auto _ : state) {
        support::AllocationScope scope;
        for (int i = 0; i < kOverlaps; ++i) found += level.physics.OverlapSphere(centres[i], 3.0f, buffer, 32);
        allocations += scope.Count();
    }
    benchmark::DoNotOptimize(found);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["found/iter"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereOverlaps)->Unit(benchmark::kMillisecond);

}  // namespace
