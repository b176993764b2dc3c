// Loading a level of 50, 200 and 1,000 of the game's shooter template: the scene read, every object built and
// awoken and enabled, up to the first frame (which is not run). Each new enemy binds to the scene's services as
// it wakes, so this is where a cost that grows with the objects already made shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "BenchLevel.h"
#include "engine/core/Random.h"
#include "game/units/UnitTag.h"
#include "support/DuelScene.h"

namespace {

// On a floor around the player, on rings by the golden angle, none closer than 5 m.
std::string ShootersLevel(int enemies) {
    std::string objects = R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [130, 1, 130]}}, {"type": "NavMeshSurface"},
        {"type": "RadialFloor", "fields": {"floorRadius": 55}}]})";
    for (int i = 0; i < enemies; ++i) {
        const double along = 5.0 + 50.0 * std::sqrt((i + 0.5) / enemies);
        const double turn = i * 2.399963229728653;
        objects += ",\n{\"name\": \"Shooter " + std::to_string(i) +
                   R"(", "template": "EnemyShooter", "transform": {"position": [)" +
                   std::to_string(along * std::cos(turn)) + ", 0, " + std::to_string(along * std::sin(turn)) + "]}}";
    }
    return support::DuelScene("Knife", {}, objects);
}

void BM_LoadShootersLevel(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const std::string scene = ShootersLevel(enemies);
    std::size_t built = 0;
    for (auto _ : state) {
        engine::Random::InitState(1);
        const auto start = std::chrono::steady_clock::now();
        bench::BenchLevel level("Shooters", scene);
        const auto loaded = std::chrono::steady_clock::now();
        // The level's teardown is not part of its load.
        state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
        built = level.world->FindObjectsOfType<game::Enemy>().size();
    }
    // So that a load that builds fewer enemies does not pass for a faster one.
    state.counters["enemies_built"] = static_cast<double>(built);
    state.counters["us_per_enemy"] =
        benchmark::Counter(static_cast<double>(enemies),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadShootersLevel)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
