// The renderer on this machine's GL (llvmpipe under Xvfb in CI): whole frames at 540 x 960 of the shipped
// Level_1 and of 30 and 1,000 units standing on a floor (a capsule body, a sphere head, a blob shadow each), with
// the draw calls each frame took. Needs a display: run under `xvfb-run -a` where there is none.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchLevel.h"
#include "app/GameWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "platform/MemorySaveStore.h"
#include "platform/Services.h"

namespace {

// One window for the whole program, opened by the first benchmark that needs it.
app::GameWindow* Window(benchmark::State& state) {
    static std::unique_ptr<app::GameWindow> window;
    static std::string failure;
    if (!window && failure.empty()) {
        try {
            window = std::make_unique<app::GameWindow>(540, 960, false);
        } catch (const app::WindowUnavailable& e) {
            failure = e.what();
        }
    }
    if (!window) state.SkipWithError(failure.c_str());
    return window.get();
}

// Frames drawn to the end (glFinish), so that the GPU's share is in the time, then shown.
void Measure(benchmark::State& state, engine::World& world, app::GameWindow& window) {
    engine::Renderer renderer(world);
    const app::ScreenMapping m = window.Mapping();
    renderer.SetViewportSize(m.pixelWidth, m.pixelHeight);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        glFinish();
        window.Swap();
    }
    state.counters["draw_calls"] = renderer.DrawCalls();
}

void Unit(const std::string& name, engine::Vector3 at) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    auto& body = o.AddComponent<engine::MeshRenderer>();
    body.shape = engine::MeshShape::Capsule;
    body.size = {0.8f, 1.6f, 0.8f};
    body.offset = {0.0f, 0.8f, 0.0f};
    body.color = {0.8f, 0.25f, 0.2f, 1.0f};
    body.blobShadow = true;
    engine::SceneObject& head = engine::SceneObject::Create(name + " Head");
    head.GetTransform().SetParent(&o.GetTransform(), false);
    head.GetTransform().SetLocalPosition({0.0f, 1.85f, 0.0f});
    auto& look = head.AddComponent<engine::MeshRenderer>();
    look.shape = engine::MeshShape::Sphere;
    look.size = {0.45f, 0.45f, 0.45f};
    look.color = {0.95f, 0.8f, 0.65f, 1.0f};
}

void BM_RenderUnits(benchmark::State& state) {
    app::GameWindow* window = Window(state);
    if (!window) return;
    engine::World world;
    engine::SceneObject& eye = engine::SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 14, -22});
    eye.GetTransform().SetEulerAngles({35, 0, 0});
    eye.AddComponent<engine::Camera>().fogDensity = 0.015f;
    auto& floor = engine::SceneObject::Create("Floor").AddComponent<engine::MeshRenderer>();
    floor.shape = engine::MeshShape::Plane;
    floor.size = {120, 1, 120};
    floor.color = {0.35f, 0.4f, 0.3f, 1.0f};
    const int units = static_cast<int>(state.range(0));
    for (int i = 0; i < units; ++i) {
        // Spread over a disc 50 m wide by the golden angle.
        const float radius = 25.0f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(units));
        const float angle = static_cast<float>(i) * 2.3999632f;
        Unit("Unit " + std::to_string(i), {radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
    }
    Measure(state, world, *window);
}
BENCHMARK(BM_RenderUnits)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RenderLevel1(benchmark::State& state) {
    // The level's hits log an info line each; the table is all a benchmark prints.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    app::GameWindow* window = Window(state);
    if (!window) return;
    std::ifstream file(std::string(RANKFIRE_CONTENT_DIR) + "/scenes/Level_1.json");
    std::stringstream json;
    json << file.rdbuf();
    // The level keeps its progress as it would in a game; in memory here.
    platform::MemorySaveStore saves;
    platform::MemoryStoredSettings settings;
    platform::Services::InstallSaves(&saves);
    platform::Services::InstallSettings(&settings);
    {
        bench::BenchLevel level("Level_1", json.str());
        Measure(state, *level.world, *window);
    }
    platform::Services::InstallSaves(nullptr);
    platform::Services::InstallSettings(nullptr);
}
BENCHMARK(BM_RenderLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
