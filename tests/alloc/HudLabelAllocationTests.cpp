#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"
#include "game/hud/LabelBase.h"
#include "support/AllocationCounter.h"

namespace {

// A new text every frame, behind a prefix longer than any string keeps inline.
class FrameNumberLabel : public game::LabelBase {
public:
    std::string GetText() override { return std::to_string(engine::Time::frameCount()); }
};

TEST(HudLabelAllocation, ALabelRedrawnEveryFrameAllocatesNothing) {
    engine::World world;
    engine::SceneObject& object = engine::SceneObject::Create("Frames");
    object.SetActive(false);
    auto& text = object.AddComponent<engine::TextLabel>();
    auto& label = object.AddComponent<FrameNumberLabel>();
    label._label = &text;
    label._preText = "Frames since the level started: ";
    object.SetActive(true);
    // Past frame 100, so that the texts measured all have the length the buffers have grown to.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(text.text, "Frames since the level started: " + std::to_string(engine::Time::frameCount()));
}

}  // namespace
