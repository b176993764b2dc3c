// Hunting enemies on one level: whole world frames with 50, 200 and 1,000 of the game's shooter template on a
// baked floor (navigation crowd, behaviours, their weapons' scanners), with their heap allocations. Those near
// the player hunt and shoot it; the rest wander.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "BenchLevel.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/pools/PoolPreset.h"
#include "game/pools/TarnPool.h"
#include "support/AllocationCounter.h"
#include "support/DuelScene.h"

namespace {

// Spread over a disc 55 m wide around the player by the golden angle, none closer than 5 m. The main camera and
// the HUD's marker root are the shipped levels' own, so that every enemy's off-screen marker works as in play.
std::string Level(int enemies) {
    std::string objects = R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [130, 1, 130]}}, {"type": "NavMeshSurface"},
        {"type": "RadialFloor", "fields": {"floorRadius": 55}}]},
    {"name": "Main Camera", "transform": {"position": [0, 12, -10]}, "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
    {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Safe Area", "components": [{"type": "Canvas", "fields": {"fitSafeArea": true}}], "children": [
            {"name": "Markers", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "MarkerRoot", "fields": {"Parent": {"object": "HUD/Safe Area/Markers"}}},
                {"type": "UpdateUnitMarkers"}, {"type": "TarnCacheInstallMachine"}]}]}]})";
    for (int i = 0; i < enemies; ++i) {
        const double radius = 5.0 + 50.0 * std::sqrt((i + 0.5) / enemies);
        const double angle = i * 2.399963229728653;
        objects += ",\n{\"name\": \"Shooter " + std::to_string(i) + R"(", "template": "EnemyShooter", "transform": {"position": [)" +
                   std::to_string(radius * std::cos(angle)) + ", 0, " + std::to_string(radius * std::sin(angle)) +
                   "]}}";
    }
    return support::DuelScene("Knife", {}, objects);
}

void BM_EnemiesOnOneLevel(benchmark::State& state) {
    engine::Random::InitState(1);
    bench::BenchLevel level("Enemies", Level(static_cast<int>(state.range(0))));
    // The pool makes a hit message for each one alive beyond its copies, until the most alive at once. With 50
    // enemies the player meets them too late for the warm-up to reach that (18 copies): the pool starts with room.
    game::PoolPreset hitMessages;
    hitMessages.poolItems.emplace_back(engine::content::TemplateRef{{}, "HitMessage"});
    hitMessages.poolItems.back().size = 32;
    game::TarnPool::InstallPoolItems(hitMessages);
    for (int i = 0; i < 300; ++i) level.Frame();  // mesh baked, weapons in hand, crowd and pools warmed up
    std::size_t allocations = 0, plansKept = 0;
    int frames = 0;
    for (auto _ : state) {
        support::AllocationScope scope;
        level.Frame();
        allocations += scope.Count();
        plansKept += engine::NavigationWorld::Get().PlansKept();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // The share of the enemies' moves applied as planned on all cores (none below 64 enemies with controllers).
    state.counters["plans_kept"] = static_cast<double>(plansKept) / (static_cast<double>(state.range(0)) * frames);
    state.counters["us_per_enemy"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnemiesOnOneLevel)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
