// The start overlay: the first tap starts the level and removes the overlay; a locked overlay ignores taps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiTestSupport.h"
#include "game/flow/GameStateMachine.h"
#include "game/hud/Tutorial.h"
#include "game/ui/QButton.h"

namespace {

using engine::SceneObject;

class TutorialTest : public uitest::UiFixture {
protected:
    static constexpr engine::Vector2 kOn{100, 100};

    // The overlay gets its button and its Tutorial, then Frames() runs before the test body, so a
    // test's first tap meets an overlay that has already been through its first frames.
    void SetUp() override {
        machine = &SceneObject::Create("Level").AddComponent<game::GameStateMachine>();
        SceneObject& overlay = MakeImage("Start Overlay", MakeCanvas("Overlay Canvas"), {0, 0}, {540, 960});
        overlay.AddComponent<game::QButton>();
        tutorial = &overlay.AddComponent<game::Tutorial>();
        Frames();
    }

    game::GameStateMachine* machine = nullptr;
    // A Ref rather than a plain pointer: it reads as false once the component is destroyed, which
    // is how the tests see that the overlay is gone.
    engine::Ref<game::Tutorial> tutorial;
};

TEST_F(TutorialTest, TheFirstTapStartsTheLevelAndTheOverlayIsGone) {
    ASSERT_TRUE(machine->IsEmpty());
    Tap(kOn);
    EXPECT_EQ(machine->PushedStatesNames(), std::vector<std::string>{"RunningState"});
    EXPECT_FALSE(tutorial);

    // Nothing is left to hear a second tap.
    Tap(kOn);
    // A second push would make the list two names long, so this equality also rules out a repeated
    // start.
    EXPECT_EQ(machine->PushedStatesNames(), std::vector<std::string>{"RunningState"});
}

TEST_F(TutorialTest, ALockedOverlayIgnoresTapsUntilUnlocked) {
    tutorial->SetLocked(true);
    Tap(kOn);
    EXPECT_TRUE(machine->IsEmpty());
    EXPECT_TRUE(tutorial);

    // The tap and its point are the same as before; the lock is all that changed, so it alone held
    // the first tap back.
    tutorial->SetLocked(false);
    Tap(kOn);
    EXPECT_EQ(machine->PushedStatesNames(), std::vector<std::string>{"RunningState"});
    EXPECT_FALSE(tutorial);
}

}  // namespace
