/*
 * Queues actions on a ScriptedInput, lets it step the world, and compares what a component read in
 * each frame. Reader adds one entry per Update, so an index into its list is the script's frame
 * number, counted from 0, and the list's size is the number of frames run. Queue calls act at a
 * cursor that waits and drags move forward, which is how the expected frame numbers are worked
 * out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputTestSupport.h"
#include "engine/input/Joystick.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

// What a component reads in its Update, frame by frame.
class Reader : public Component {
public:
    struct Seen {
        bool spaceDown;
        float vertical;
        bool held, down, up;
        Vector2 position;
        Vector2 stick;
    };
    void Update() override {
        seen.push_back({Input::GetKeyDown(KeyCode::Space), Input::GetAxis("Vertical"), Input::GetMouseButton(0),
                        Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::MousePosition(),
                        stick != nullptr ? stick->Direction() : Vector2::zero()});
    }
    Joystick* stick = nullptr;
    std::vector<Seen> seen;
};

class InputScriptTest : public inputtest::InputFixture {
protected:
    InputScriptTest() : script(input) {
        SceneObject& o = SceneObject::Create("Player");
        stick = &o.AddComponent<Joystick>();
        reader = &o.AddComponent<Reader>();  // after the stick: reads what it settled on this frame
        reader->stick = stick;
    }
    void Run() {
        // Up to and including the frame of the last action.
        while (!script.Finished()) script.Step(world, inputtest::kFrame);
    }

    ScriptedInput script;
    Joystick* stick = nullptr;
    Reader* reader = nullptr;
};

TEST_F(InputScriptTest, KeysArriveInTheFramesTheyAreQueuedFor) {
    // The wait puts the tap in frame 2 and the next wait moves the cursor to 3. W is held for
    // frames 3 to 22 and let go in frame 23, so 24 frames run. At 0.05 a frame the axis reaches 1
    // in frame 22, the twentieth held.
    script.Wait(2).Tap(KeyCode::Space).Wait(1).Hold(KeyCode::W, 20);
    Run();
    const auto& seen = reader->seen;
    ASSERT_EQ(seen.size(), 24u);
    for (std::size_t f = 0; f < seen.size(); ++f) EXPECT_EQ(seen[f].spaceDown, f == 2) << f;
    EXPECT_EQ(seen[2].vertical, 0.0f);
    EXPECT_NEAR(seen[3].vertical, 0.05f, 1e-5f);  // W pressed for frame 3
    EXPECT_NEAR(seen[21].vertical, 0.95f, 1e-5f);
    EXPECT_EQ(seen[22].vertical, 1.0f);
    EXPECT_NEAR(seen[23].vertical, 0.95f, 1e-5f);  // released for frame 23
}

TEST_F(InputScriptTest, DragMovesThePointerFrameByFrameAndSteersTheStick) {
    // The press lands in frame 1, the four moves of 10 pixels fill frames 2 to 5, and the lift
    // gets frame 6 to itself.
    script.Wait(1).Drag({100.0f, 100.0f}, {100.0f, 140.0f}, 4);
    EXPECT_EQ(script.Cursor(), 6);  // the frame of the up
    Run();
    const auto& seen = reader->seen;
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_FALSE(seen[0].held);
    EXPECT_TRUE(seen[1].down);
    EXPECT_EQ(seen[1].position, (Vector2{100.0f, 100.0f}));
    for (int f = 2; f <= 5; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(seen[f].held);
        EXPECT_FALSE(seen[f].down);
        EXPECT_EQ(seen[f].position, (Vector2{100.0f, 100.0f + 10.0f * static_cast<float>(f - 1)}));
        EXPECT_NEAR(seen[f].stick.y, 0.1f * static_cast<float>(f - 1), 1e-5f);
    }
    EXPECT_TRUE(seen[6].up);
    EXPECT_FALSE(seen[6].held);
    EXPECT_EQ(seen[6].stick, Vector2::zero());
}

TEST_F(InputScriptTest, SteeringHoldsTheStickUntilUnsteered) {
    // Steering starts in frame 1 and, after the wait of 3, ends in frame 4, so frames 1 to 3 read
    // -1.
    script.Wait(1).Steer(*stick, {-1.0f, 0.0f}).Wait(3).Unsteer(*stick);
    Run();
    const auto& seen = reader->seen;
    ASSERT_EQ(seen.size(), 5u);
    const std::vector<float> horizontal{0.0f, -1.0f, -1.0f, -1.0f, 0.0f};
    for (std::size_t f = 0; f < seen.size(); ++f) EXPECT_EQ(seen[f].stick.x, horizontal[f]) << f;
}

TEST_F(InputScriptTest, QueuesIntoThePastLandOnTheNextFrame) {
    script.Step(world, inputtest::kFrame);
    script.Step(world, inputtest::kFrame);
    ASSERT_EQ(script.Frame(), 2);
    // Frames 0 and 1 have already run, so the tap goes to frame 2 instead of being dropped.
    script.Tap(KeyCode::Space);  // the cursor is still 0, behind the script
    script.Step(world, inputtest::kFrame);
    ASSERT_EQ(reader->seen.size(), 3u);
    EXPECT_TRUE(reader->seen[2].spaceDown);
}

}  // namespace
