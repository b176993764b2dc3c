/*
 * Checks that key events fed between two steps of the world show up as one fixed reading in the
 * next frame. A recorder object samples held, down and up from inside its Update, so the rows hold
 * what game code sees during a frame, not the state left after it.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTest : public coretest::WorldTest {};

TEST_F(InputTest, KeysAreLatchedPerFrame) {
    Input input(world);
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    // What an Update of each frame reads for Space.
    std::vector<Seen> seen;
    SceneObject& reader = Make("Reader", {"r"});
    Rec(reader).actions["Update"] = [&] {
        seen.push_back({Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space),
                        Input::GetKeyUp(KeyCode::Space)});
    };
    auto frame = [&](auto feed) {
        feed();
        world.Step(coretest::kShortFrame);
    };
    frame([] {});
    frame([&] { input.PressKey(KeyCode::Space); });
    frame([] {});
    frame([&] { input.ReleaseKey(KeyCode::Space); });
    frame([] {});
    frame([&] { input.TapKey(KeyCode::Space); });
    frame([] {});
    // Counting from 0, row 1 is the press and row 3 the release, and each edge lasts one frame.
    // The tap in row 5 gives both edges with held false.
    EXPECT_EQ(seen, (std::vector<Seen>{{false, false, false},
                                       {true, true, false},
                                       {true, false, false},
                                       {false, false, true},
                                       {false, false, false},
                                       {false, true, true},
                                       {false, false, false}}));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

}  // namespace
