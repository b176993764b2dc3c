#include <gtest/gtest.h>

#include <string>

#include "engine/core/Required.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UiValueContainerText.h"
#include "support/AllocationCounter.h"

namespace {

// A health bar's number or a hit message, rewritten on every hit: a short value is kept inline, unallocated.
TEST(ShownValueAllocation, AValueDisplayRewrittenEveryHitAllocatesNothing) {
    engine::World world;
    engine::SceneObject& object = engine::SceneObject::Create("Health");
    auto& text = object.AddComponent<engine::TextLabel>();
    auto& display = object.AddComponent<game::UiValueContainerText>();
    display.textUi = &text;
    display.SetValue(1000.0f, true);
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int health = 999; health > 0; --health) display.SetValue(static_cast<float>(health) + 0.25f, true);
        display.SetValue(2.5f, false);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(text.text, "2.5");
}

// Checked every time a wandering enemy draws its next destination: a check that passes makes no text.
TEST(ShownValueAllocation, ARequiredThingThatIsThereAllocatesNothing) {
    int floor = 7;
    int found = 0;
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 0; i < 100; ++i) found += engine::Required(&floor, "the level's RadialFloor for wandering");
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(found, 700);
}

}  // namespace
