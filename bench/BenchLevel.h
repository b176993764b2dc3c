/*
 * Builds a temporary content folder around one generated scene, loads it into a fresh world and
 * steps that world at a fixed rate. The constructor points process-wide services at the folder and
 * the destructor resets them, so one level must be gone before the next is made. A file that
 * cannot be opened or a scene that does not load throws.
 */
#pragma once
// A level scene written in code, loaded with the game's own content from a folder of its own, for benchmarks
// that measure whole world frames.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/frame/Refs.h"
#include "game/frame/TarnCacheCore.h"
#include "game/pools/TarnPool.h"
#include "platform/Haptics.h"
#include "platform/Services.h"
#include "support/DuelScene.h"

namespace bench {

// Haptics that keep nothing, so that the player's hits cost no memory in the measured frames.
class SilentHaptics final : public platform::Haptics {
protected:
    void Play(platform::HapticPattern, std::optional<platform::HapticPreset>) override {}
};

class BenchLevel {
public:
    BenchLevel(const std::string& name, const std::string& sceneJson) {
        namespace fs = std::filesystem;
        // The folder is named by process id, so one left by an earlier process with the same id is
        // cleared first.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "scenes");
        support::LinkGameContent(_dir, RANKFIRE_CONTENT_DIR);
        // The name goes into the JSON and the file name unescaped: Chase gives {"scenes":
        // ["Chase"]} and scenes/Chase.json.
        Write("scenes/build.json", R"({"scenes": [")" + name + R"("]})");
        Write("scenes/" + name + ".json", sceneJson);
        platform::Services::InstallHaptics(&_haptics);
        engine::content::ContentLibrary::Get().SetRoot(_dir.string());
        world = std::make_unique<engine::World>();
        engine::content::ErrorSink errors;
        if (!engine::content::SceneManager::LoadSceneNow(name, errors)) throw std::runtime_error(errors.ToString());
    }
    ~BenchLevel() {
        // The world goes first, while the content, pools and haptics its objects may use are still
        // there.
        world.reset();
        engine::content::ContentLibrary::Get().SetRoot("");
        engine::content::SceneManager::Reset();
        engine::Resources::SetLoader(nullptr);
        engine::Resources::Clear();
        game::TarnPool::Reset();
        game::Refs::Reset();
        game::TarnCacheCore::Reset();
        // Uninstalled before the member it points to is destroyed.
        platform::Services::InstallHaptics(nullptr);
        std::filesystem::remove_all(_dir);
    }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    // A fixed step keeps runs comparable: 600 frames are ten seconds at any machine speed.
    void Frame() { world->Step(1.0f / 60.0f); }

    std::unique_ptr<engine::World> world;

private:
    void Write(const std::string& relative, const std::string& text) const {
        std::FILE* f = std::fopen((_dir / relative).c_str(), "w");
        if (f == nullptr) throw std::runtime_error("cannot write " + (_dir / relative).string());
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }

    std::filesystem::path _dir =
        std::filesystem::temp_directory_path() / ("rankfire-bench-" + std::to_string(::getpid()));
    SilentHaptics _haptics;
};

}  // namespace bench
