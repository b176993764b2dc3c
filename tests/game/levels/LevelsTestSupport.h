#pragma once
// A game of its own per test: a build of a boot scene and three level scenes written by the test, the game's own
// templates, assets and resources, the real SQLite stores in a temporary save folder, and an Input for keys and
// taps, with analytics and haptics that keep their calls and a social SDK that is ready at once. Every error the game logs
// must be one the test expected.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ContentTestSupport.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/CoreSettings.h"
#include "game/frame/GameplaySettings.h"
#include "game/frame/UISettings.h"
#include "game/hud/Tutorial.h"
#include "game/persistence/GameProgressionDatabase.h"
#include "platform/RecordingAnalytics.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"
#include "platform/SocialSdk.h"
#include "platform/SqliteSaveStore.h"
#include "platform/SqliteStoredSettings.h"
#include "support/DuelScene.h"
#include "support/GameStatics.h"

namespace levelstest {

using Errors = std::vector<std::string>;

// A UI button at a pixel rect of the screen (origin bottom-left) with the given listener components.
inline std::string ButtonJson(const std::string& name, int x, int y, const std::string& listeners) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [100, 100]}},
        {"type": "Image"}, {"type": "QButton"}, )" +
           listeners + "]}";
}

// A canvas holding `children` (JSON objects, comma-separated).
inline std::string CanvasJson(const std::string& children) {
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children + "]}";
}

// A social SDK ready at once that never covers the game.
class ReadySocialSdk final : public platform::SocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onInitComplete, std::function<void(bool)>) override {
        initialized = true;
        if (onInitComplete) onInitComplete();
    }
    void ActivateApp() override {}

    bool initialized = false;
};

class LevelsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kLevelScenes = 3;

    void SetUp() override {
        support::ResetGameStatics();
        support::LinkGameContent(content.Path(), contenttest::RealContentDir());
        content.Write("scenes/build.json", R"({"scenes": ["Boot", "Level_1", "Level_2", "Level_3"]})");
        OpenStores();
        platform::Services::InstallAnalytics(&analyticsEvents);
        platform::Services::InstallSocial(&socialSdk);
        platform::Services::InstallHaptics(&haptics);
    }
    void TearDown() override {
        input.reset();
        world.reset();
        CloseStores();
        platform::Services::InstallAnalytics(nullptr);
        platform::Services::InstallSocial(nullptr);
        platform::Services::InstallHaptics(nullptr);
        contenttest::ForgetContent();
        support::ResetGameStatics();
        EXPECT_EQ(log.Errors(), Errors{});
    }

    // The boot scene: a scene loader and `objects`.
    void WriteBoot(const std::string& objects = "") {
        content.Write("scenes/Boot.json",
                      R"({"objects": [{"name": "Services", "components": [{"type": "SceneLoader"}]})" +
                          (objects.empty() ? "" : ",\n" + objects) + "]}");
    }
    // Every level scene: its running state machine, database and scene loader, its Level, and `objects`.
    void WriteLevels(const std::string& objects = "") {
        for (int n = 1; n <= kLevelScenes; ++n)
            content.Write("scenes/Level_" + std::to_string(n) + ".json",
                          R"({"objects": [
                {"name": "Services", "components": [{"type": "GameStateMachine", "fields": {"_startState": "Running"}},
                    {"type": "GameProgressionDatabase"}, {"type": "SceneLoader"}]},
                {"name": "Level", "components": [{"type": "Level", "fields": {"_sceneNumber": )" +
                              std::to_string(n) + "}}]}" + (objects.empty() ? "" : ",\n" + objects) + "]}");
    }

    // The game's own scenes in place of written ones: the build as it ships.
    void UseShippedScenes() {
        for (const char* scene : {"build", "Boot", "Level_1", "Level_2", "Level_3"}) {
            const std::string file = std::string(scene) + ".json";
            const std::filesystem::path link = std::filesystem::path(content.Path()) / "scenes" / file;
            std::filesystem::remove(link);
            std::filesystem::create_symlink(contenttest::RealContentDir() / "scenes" / file, link);
        }
    }

    // A new world (a launch of the game) that starts in `scene` and runs its first frame, of `firstFrame` seconds.
    void Launch(const std::string& scene, float firstFrame = kFrame) {
        input.reset();
        world.reset();
        contenttest::UseContent(content.Path());
        world = std::make_unique<engine::World>();
        input = std::make_unique<engine::Input>(*world);
        engine::content::ErrorSink errors;
        ASSERT_TRUE(engine::content::SceneManager::LoadSceneNow(scene, errors)) << errors.ToString();
        world->Step(firstFrame);
    }
    // The game quits and its stores close; the next Launch opens them again, as a restart would.
    void Quit() {
        world->Quit();
        input.reset();
        world.reset();
        CloseStores();
        OpenStores();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    // Whole frames covering `seconds` (of real time; game time too at time scale 1).
    void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

    static std::string ActiveScene() { return engine::content::SceneManager::ActiveSceneName(); }
    template <typename T>
    T& Find() {
        T* found = world->FindObjectOfType<T>();
        if (found == nullptr) throw std::runtime_error("nothing of the asked type in the scene");
        return *found;
    }
    // Down and up within one frame, at a screen point.
    void Tap(float x, float y) {
        input->PointerDown({x, y});
        input->PointerUp({x, y});
        Step();
    }

    // A tap at the middle of the shown object that carries T.
    template <typename T>
    void TapOn() {
        const engine::Rect rect = Find<T>().template GetComponent<engine::RectTransform>()->ScreenRect();
        Tap(rect.center().x, rect.center().y);
    }
    // A shipped level waits behind its start overlay until the first tap.
    void TapToStart() { TapOn<game::Tutorial>(); }

    // A win, as the debug key pushes it, and the win window's open delay.
    void WinAndOpenTheWinWindow() {
        world->FindObjectOfType<game::GameStateMachine>()->Push<game::WinState>();
        StepSeconds(game::UISettings::Require().winWindowOpenDelay + 0.1f);
    }

    // The settings assets as this launch loaded them; a test's changes last until the next Launch.
    static game::CoreSettings& Core() { return game::CoreSettings::Require(); }
    static game::GameplaySettings& Gameplay() { return game::GameplaySettings::Require(); }

    engine::CapturingSink log;  // first in, last out: it hears the world's teardown
    contenttest::TempDir content;
    contenttest::TempDir saveFolder;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
    std::optional<platform::SqliteSaveStore> saves;
    platform::RecordingAnalytics analyticsEvents;
    ReadySocialSdk socialSdk;
    platform::RecordingHaptics haptics;

private:
    void OpenStores() {
        saves.emplace(std::filesystem::path(saveFolder.Path()) / platform::SqliteSaveStore::kFileName);
        settings.emplace(std::filesystem::path(saveFolder.Path()) / platform::SqliteStoredSettings::kFileName);
        platform::Services::InstallSaves(&*saves);
        platform::Services::InstallSettings(&*settings);
    }
    void CloseStores() {
        platform::Services::InstallSaves(nullptr);
        platform::Services::InstallSettings(nullptr);
        settings.reset();
        saves.reset();
    }

    std::optional<platform::SqliteStoredSettings> settings;
};

}  // namespace levelstest
