/*
 * Turns numbers into display text and writes them to the label that each kind of container refers
 * to. All kinds share one static formatter, which is tried first on its own through a table and
 * then through the containers.
 */
#include <gtest/gtest.h>

#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UiValueContainerLabel.h"
#include "game/ui/UiValueContainerText.h"
#include "game/ui/WorldTextValueContainer.h"

using namespace engine;

namespace {

TEST(UiValueContainer, WritesTheValueInTheGeneralFormatRoundingHalvesToEvenWhenAsked) {
    struct Row {
        float value;
        bool round;
        const char* shown;
    };
    // Halves go to the even neighbour, so 98.5 gives 98 while 99.5 gives 100, and 2.5 gives 2
    // while 3.5 gives 4. Rounding -0.4 gives a negative zero, which must show as 0 without a sign.
    const Row rows[] = {
        {7.0f, false, "7"},      {25.0f, false, "25"},  {2.5f, false, "2.5"},  {-0.75f, false, "-0.75"},
        {1500.0f, false, "1500"}, {0.1f, false, "0.1"}, {98.5f, true, "98"},   {99.5f, true, "100"},
        {2.5f, true, "2"},       {3.5f, true, "4"},     {-2.5f, true, "-2"},   {2.6f, true, "3"},
        {-0.4f, true, "0"},      {0.0f, false, "0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(game::UiValueContainer::FormatValue(row.value, row.round), row.shown)
            << row.value << (row.round ? " rounded" : "");
}

TEST(UiValueContainer, EachKindWritesToItsOwnText) {
    World world;
    auto& canvasText = SceneObject::Create("Timer").AddComponent<TextLabel>();
    auto& canvasLabel = SceneObject::Create("Kills").AddComponent<TextLabel>();
    auto& worldText = SceneObject::Create("Damage").AddComponent<TextLabel>();
    // The three containers share one object and differ in the text they point to, so a value
    // written to the wrong one would show in the checks.
    SceneObject& holder = SceneObject::Create("Displays");
    auto& text = holder.AddComponent<game::UiValueContainerText>();
    auto& label = holder.AddComponent<game::UiValueContainerLabel>();
    auto& floating = holder.AddComponent<game::WorldTextValueContainer>();
    text.textUi = &canvasText;
    label.textUi = &canvasLabel;
    floating.worldText = &worldText;

    text.SetValue(59.5f, true);
    label.SetValue(7.0f, false);
    floating.SetValue(2.5f, false);
    // 59.5 lies halfway, and 60 is the even neighbour.
    EXPECT_EQ(canvasText.text, "60");
    EXPECT_EQ(canvasLabel.text, "7");
    EXPECT_EQ(worldText.text, "2.5");

    // A display whose text is gone fails loudly rather than showing nothing.
    world.DestroyImmediate(&worldText.GetSceneObject());
    // The container still refers to the destroyed label, and that reference counts as null.
    EXPECT_THROW(floating.SetValue(1.0f, false), NullReferenceError);
}

}  // namespace
