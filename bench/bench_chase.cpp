// A chasing crowd: 30, 300 and 1,000 of the game's approach-and-strike walkers, each with a capsule controller,
// start on a ring of 25 m around the player and run at it over a baked 60 x 60 floor carved by 20 boxes, colliding
// with the boxes and with each other; the player at the centre holds the shotgun, its scanners casting. Counts the
// heap allocations per frame and says where the walkers end (mean distance to the player), so that a faster frame
// that stops them moving does not pass for a better one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "BenchLevel.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/movement/UnitMovableNavMeshAgentAttached.h"
#include "support/AllocationCounter.h"
#include "support/DuelScene.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRingRadius = 25.0;  // metres
constexpr int kWarmUpFrames = 30;     // mesh baked, agents placed, weapon in hand
constexpr int kChaseFrames = 600;     // ten seconds: long enough to run 25 m at 3.5 m/s and settle
constexpr int kHitBoxLayer = 8;       // the units' hit boxes, as the templates have them
constexpr int kCrowdLayer = 10;       // the walkers' own, when a designer takes it out of some contacts

// How walkers keep apart: their capsules collide with each other's capsules and hit boxes (the templates'
// matrix); a designer has taken their layer out of the hit boxes' contacts, so that capsules meet capsules only;
// or out of its own contacts too, and the crowd's separation alone spaces them.
enum Contacts { kCapsulesAndHitBoxes = 0, kCapsules = 1, kCrowdSeparation = 2 };

// A walker as the brute template builds one, with a capsule under it, no strike of its own and health enough
// to outlive the shotgun for the whole run.
std::string Walker(int index, double x, double z, int layer) {
    const std::string name = "Walker " + std::to_string(index);
    const std::string self = "{\"object\": \"" + name + "\"}";
    return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "transform": {"position": [)" +
           std::to_string(x) + ", 0, " +
           std::to_string(z) + R"(]}, "components": [
        {"type": "EnemyUnit", "fields": {"unitSettings": {"health": 100000000, "damage": 14, "speed": 3.5,
            "unitManualSetup": )" + self + R"(, "unitWasAlreadyOnScene": true}}},
        {"type": "UnitManualSetup", "fields": {"modelTransform": {"object": ")" + name + R"(/Model"},
            "unitRespawn": )" + self + R"(, "unitHealth": )" + self + R"(, "unitAudio": )" + self +
           R"(, "unitDeath": )" + self + R"(, "unitAttack": )" + self + R"(, "unitMovable": )" + self +
           R"(, "unitAnimator": )" + self + R"(, "unitDamageable": )" + self + R"(}},
        {"type": "UnitHealth"}, {"type": "UnitDamageable"}, {"type": "UnitAudio"}, {"type": "UnitDeathEmpty"},
        {"type": "UnitNoAttack"},
        {"type": "UnitAnimator", "fields": {"AnimatorComponent": {"object": ")" + name + R"(/Model"}}},
        {"type": "UnitDefaultRespawn"},
        {"type": "CharacterController", "fields": {"center": [0, 0.9, 0], "radius": 0.4, "height": 1.8}},
        {"type": "NavMeshAgent", "enabled": false, "fields": {"angularSpeed": 360, "acceleration": 12,
            "radius": 0.4, "height": 2}},
        {"type": "UnitMovableNavMeshAgentAttached", "fields": {"unitAgent": )" + self + R"(,
            "unitMovableTarget": {"asset": "PlayerTarget"}, "unitMovableState": {"asset": "BruteMeleeMovement"},
            "updateDestinationTimeStep": 0.3}},
        {"type": "Enemy"},
        {"type": "TarnCacheInstallMachine"}],
      "children": [
        {"name": "Model", "components": [{"type": "Animator", "fields": {"controller": {"asset": "UnitAnimatorController"}}}]},
        {"name": "Body", "layer": 8, "transform": {"position": [0, 0.9, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.8, 1.8, 0.8]}},
            {"type": "UnitHitBoxWeaponVisitor", "fields": {"unit": )" + self + R"(, "hitBox": {"object": ")" + name +
           R"(/Body"}, "decalPreset": {"asset": "UnitDecals"}}}]}]})";
}

// The floor, 20 boxes spread between 6 and 20 m from the player by the golden angle, and the walkers evenly
// round the ring.
std::string Level(int walkers, int walkerLayer) {
    std::string objects = R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}, {"type": "NavMeshSurface"}]})";
    for (int i = 0; i < 20; ++i) {
        const double radius = 6.0 + 14.0 * std::sqrt((i + 0.5) / 20.0);
        const double angle = i * 2.399963229728653;
        objects += ",\n{\"name\": \"Box " + std::to_string(i) + R"(", "transform": {"position": [)" +
                   std::to_string(radius * std::cos(angle)) + ", 1, " + std::to_string(radius * std::sin(angle)) +
                   R"(]}, "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}},
            {"type": "NavMeshObstacle", "fields": {"size": [2, 2, 2]}}]})";
    }
    for (int i = 0; i < walkers; ++i) {
        const double angle = 2.0 * kPi * i / walkers;
        objects += ",\n" + Walker(i, kRingRadius * std::cos(angle), kRingRadius * std::sin(angle), walkerLayer);
    }
    return support::DuelScene("Shotgun", {}, objects);
}

double MeanDistanceToPlayer(const engine::World& world) {
    const engine::Vector3 player = world.FindObject("Player")->GetTransform().Position();
    double sum = 0.0;
    int count = 0;
    for (const auto* walker : world.FindObjectsOfType<game::UnitMovableNavMeshAgentAttached>()) {
        const engine::Vector3 at = walker->GetSceneObject().GetTransform().Position();
        sum += std::hypot(at.x - player.x, at.z - player.z);
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

// One iteration is one world frame of the chase; the run is always the same ten seconds from the ring.
void BM_Chase(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    const auto contacts = static_cast<Contacts>(state.range(1));
    engine::Random::InitState(1);
    bench::BenchLevel level("Chase", Level(walkers, contacts == kCapsulesAndHitBoxes ? 0 : kCrowdLayer));
    // What the level's collision matrix says when a designer asks for it.
    if (contacts != kCapsulesAndHitBoxes) engine::PhysicsWorld::Get().SetLayerCollision(kCrowdLayer, kHitBoxLayer, false);
    if (contacts == kCrowdSeparation) engine::PhysicsWorld::Get().SetLayerCollision(kCrowdLayer, kCrowdLayer, false);
    for (int i = 0; i < kWarmUpFrames; ++i) level.Frame();
    std::size_t allocations = 0;
    int plannedAtOnce = 0;
    std::size_t plansKept = 0;
    for (auto _ : state) {
        support::AllocationScope scope;
        level.Frame();
        allocations += scope.Count();
        if (engine::NavigationWorld::Get().MovesPlannedAtOnce()) ++plannedAtOnce;
        plansKept += engine::NavigationWorld::Get().PlansKept();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kChaseFrames;
    // Frames whose walkers' moves were planned at once on all cores, and the share of moves applied as planned.
    state.counters["planned_at_once"] = static_cast<double>(plannedAtOnce) / kChaseFrames;
    state.counters["plans_kept"] = static_cast<double>(plansKept) / (static_cast<double>(walkers) * kChaseFrames);
    state.counters["mean_end_distance_m"] = MeanDistanceToPlayer(*level.world);
    state.counters["us_per_enemy"] = benchmark::Counter(
        static_cast<double>(walkers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Chase)
    ->ArgsProduct({{30, 300, 1000}, {kCapsulesAndHitBoxes, kCapsules, kCrowdSeparation}})
    ->ArgNames({"walkers", "contacts"})
    ->Iterations(kChaseFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
