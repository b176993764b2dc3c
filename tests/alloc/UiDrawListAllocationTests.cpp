#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/Joystick.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/UiDrawListBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTestSupport.h"
#include "support/AllocationCounter.h"

namespace {

class UiDrawListAllocation : public uitest::UiFixture {};

// A HUD of bars, pictures and multi-line labels in two canvases under groups, with fills and fades changing, rows
// punched in scale and the stick dragged on and off, under world-space labels over moving units, built frame
// after frame: no heap once the list has grown.
TEST_F(UiDrawListAllocation, BuildingTheDrawListEveryFrameAllocatesNothing) {
    const engine::FontAtlas font;
    engine::UiDrawListBuilder builder(font);
    engine::UiDrawList list;
    engine::Sprite icon;
    icon.SetData({4, 4, std::vector<std::uint8_t>(64, 200)});

    std::vector<engine::Image*> bars;
    std::vector<engine::CanvasGroup*> groups;
    for (int c = 0; c < 2; ++c) {
        engine::SceneObject& canvas = MakeCanvas("Canvas" + std::to_string(c), 1 - c);
        groups.push_back(&canvas.AddComponent<engine::CanvasGroup>());
        for (int i = 0; i < 30; ++i) {
            const engine::Vector2 at{static_cast<float>((i % 5) * 100), static_cast<float>((i / 5) * 150 + c * 20)};
            engine::SceneObject& row = MakeRect("Row", canvas, at, {90, 60});
            auto& bar = row.AddComponent<engine::Image>();
            bar.cornerRadius = 6.0f;
            if (i % 3 == 0) bar.sprite = &icon;
            bars.push_back(&bar);
            auto& label = MakeRect("Label", row, {0, 0}, {90, 60}).AddComponent<engine::TextLabel>();
            label.text = "Kills: " + std::to_string(i) + "\nRank AV";  // long enough to live on the heap
            label.fontSize = 14.0f + static_cast<float>(i % 4) * 6.0f;
            label.alignment = static_cast<engine::TextAlignment>(i % 9);
        }
    }
    auto& stick = engine::SceneObject::Create("Stick").AddComponent<engine::Joystick>();
    // Labels over units, walking in front of the camera and behind it, and every row punched in turn.
    engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
    std::vector<engine::SceneObject*> units;
    for (int u = 0; u < 12; ++u) {
        engine::SceneObject& unit = engine::SceneObject::Create("Unit");
        engine::SceneObject& over = engine::SceneObject::Create("Over", &unit);
        over.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
        auto& label = engine::SceneObject::Create("Damage", &over).AddComponent<engine::TextLabel>();
        label.text = "-" + std::to_string(100 + u) + " critical";
        units.push_back(&unit);
    }

    std::size_t drawn = 0;
    int dragged = 0;
    auto frame = [&](int i) {
        // Right of the rows, where a press starts a drag, then wandering over them.
        const engine::Vector2 p{515.0f - static_cast<float>((i % 30) * 9), static_cast<float>((i * 53) % 960)};
        if (i % 30 == 0) input.PointerDown(p);
        input.PointerMove(p);
        if (i % 30 == 20) input.PointerUp(p);
        for (std::size_t b = 0; b < bars.size(); ++b) bars[b]->SetFillAmount(static_cast<float>((i + b) % 10) / 9.0f);
        groups[1]->alpha = static_cast<float>(i % 4) / 3.0f;
        for (std::size_t u = 0; u < units.size(); ++u)
            units[u]->GetTransform().SetPosition(
                {static_cast<float>(u) - 6.0f, 0.0f, static_cast<float>((i + u * 7) % 40) - 10.0f});
        const float punch = 1.0f + static_cast<float>(i % 6) * 0.1f;
        bars[static_cast<std::size_t>(i) % bars.size()]->GetTransform().SetLocalScale({punch, punch, 1.0f});
        Frames();
        builder.Build(world, list);
        drawn += list.Quads().size();
        if (stick.IsDragging()) ++dragged;
    };
    for (int i = 0; i < 120; ++i) frame(i);
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 120; i < 480; ++i) frame(i);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(drawn, 480u * 60u);  // the bars and the glyphs were drawn
    EXPECT_GT(dragged, 100);
}

}  // namespace
