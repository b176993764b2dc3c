// A player with a submachine gun against a hundred enemies in a loaded level: the frames of the combat
// systems alone (dispatcher systems, scanners, attacks, hits, camera), with their heap allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/frame/Refs.h"
#include "game/frame/TarnCacheCore.h"
#include "game/pools/TarnPool.h"
#include "game/units/UnitHealth.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"
#include "support/AllocationCounter.h"
#include "support/DuelScene.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEnemies = 100;

// Haptics that keep nothing, so that the player's hits cost no memory in the measured frames.
class SilentHaptics final : public platform::Haptics {
protected:
    void Play(platform::HapticPattern, std::optional<platform::HapticPreset>) override {}
};

struct Arena {
    fs::path dir = fs::temp_directory_path() / ("rankfire-bench-" + std::to_string(::getpid()));
    SilentHaptics haptics;
    std::unique_ptr<engine::World> world;

    Arena() {
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        support::LinkGameContent(dir, RANKFIRE_CONTENT_DIR);
        // A ring of enemies in front of the player, with health enough to outlast the measurement.
        std::vector<support::EnemyPlacement> enemies;
        for (int i = 0; i < kEnemies; ++i) {
            const double angle = -0.6 + 1.2 * i / (kEnemies - 1);
            const double radius = 4.0 + (i % 5);
            enemies.push_back({radius * std::sin(angle), radius * std::cos(angle), 1 << 30});
        }
        Write("scenes/build.json", R"({"scenes": ["Arena"]})");
        Write("scenes/Arena.json", support::DuelScene("SubmachineGun", enemies));
        platform::Services::InstallHaptics(&haptics);
        engine::content::ContentLibrary::Get().SetRoot(dir.string());
        world = std::make_unique<engine::World>();
        engine::content::ErrorSink errors;
        if (!engine::content::SceneManager::LoadSceneNow("Arena", errors)) throw std::runtime_error(errors.ToString());
    }
    ~Arena() {
        world.reset();
        engine::content::ContentLibrary::Get().SetRoot("");
        engine::content::SceneManager::Reset();
        engine::Resources::SetLoader(nullptr);
        engine::Resources::Clear();
        game::TarnPool::Reset();
        game::Refs::Reset();
        game::TarnCacheCore::Reset();
        platform::Services::InstallHaptics(nullptr);
        fs::remove_all(dir);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::FILE* f = std::fopen((dir / relative).c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    void Frame() { world->Step(1.0f / 60.0f); }
};

void BM_SubmachineGunAgainstAHundred(benchmark::State& state) {
    Arena arena;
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
