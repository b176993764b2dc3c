/*
 * Opens and closes a window that stops game time and checks the time scale at each step. Opening
 * remembers the scale in force and sets zero; closing, or destroying the open window, puts the
 * remembered one back. Repeating either call has no effect.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/frame/FrameTestSupport.h"
#include "game/ui/SettingsWindow.h"

namespace {

class SettingsWindowTest : public gametest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        object = &engine::SceneObject::Create("Settings Window");
        object->SetActive(false);
        window = &object->AddComponent<game::SettingsWindow>();
    }
    engine::SceneObject* object = nullptr;
    game::SettingsWindow* window = nullptr;
};

TEST_F(SettingsWindowTest, OpenStopsTheLevelAndCloseGoesOnAtTheTimeScaleItHad) {
    engine::Time::SetTimeScale(0.5f);  // a slow-motion moment, say
    window->Open();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Were the scale saved again here, the window would remember 0 and closing it would leave the
    // game stopped.
    window->Open();  // a second tap on the gear changes nothing
    const double before = world->Clock().Time();
    Step(30);
    EXPECT_EQ(world->Clock().Time(), before);

    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    window->Close();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(SettingsWindowTest, AWindowThatGoesWhileOpenLeavesTheGameRunning) {
    window->Open();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // Close is not called, so the removal alone has to restore the scale of 1 that was in force at
    // opening.
    world->DestroyImmediate(object);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the next level would start stopped";
}

}  // namespace
