// Cost of one frame of the tween manager with many tweens running.
#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// World-position moves on root objects, looping so that every one keeps running whatever the iteration count.
void BM_AdvancePositionTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::SceneObject::Create("Mover").GetTransform();
        const float x = static_cast<float>(i % 100);
        t.SetPosition({x, 0.0f, static_cast<float>(i / 100)});
        // Default settings (OutQuad); durations spread so that loop ends fall on different frames.
        engine::DOMove(t, {x, 3.0f, 5.0f}, 1.0f + 0.0001f * static_cast<float>(i)).SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager& tweens = world.Tweens();
    tweens.Advance(kFrame, kFrame);  // first frame captures the start values
    for (auto _ : state) {
        tweens.Advance(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_AdvancePositionTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
