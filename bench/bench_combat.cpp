// A player with a submachine gun against a hundred enemies in a loaded level: the frames of the combat
// systems alone (dispatcher systems, scanners, attacks, hits, camera), with their heap allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "BenchLevel.h"
#include "support/AllocationCounter.h"
#include "support/DuelScene.h"

namespace {

constexpr int kEnemies = 100;

// A ring of enemies in front of the player, with health enough to outlast the measurement.
std::string Arena() {
    std::vector<support::EnemyPlacement> enemies;
    for (int i = 0; i < kEnemies; ++i) {
        const double angle = -0.6 + 1.2 * i / (kEnemies - 1);
        const double radius = 4.0 + (i % 5);
        enemies.push_back({radius * std::sin(angle), radius * std::cos(angle), 1 << 30});
    }
    return support::DuelScene("SubmachineGun", enemies);
}

void BM_SubmachineGunAgainstAHundred(benchmark::State& state) {
    bench::BenchLevel arena("Arena", Arena());
    for (int i = 0; i < 300; ++i) arena.Frame();  // weapon in hand, scanners, pools and the first hits warmed up
    std::size_t allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        support::AllocationScope scope;
        arena.Frame();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_SubmachineGunAgainstAHundred)->Unit(benchmark::kMicrosecond);

}  // namespace
