// Lifetimes of scene objects loaded from JSON: a random removal, never with a zero range, and a UI fade that
// ends with the object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/FadeoutLifetimer.h"
#include "game/toolkit/Lifetimer.h"
#include "support/LoadedScene.h"

namespace {

// StepSeconds adds half a frame before the cast so that the count is rounded and not cut: 0.45 s
// is 27 frames even if the product comes out a hair below 27.
class LifetimerTest : public support::LoadedSceneTest {
protected:
    // Steps until the time has passed, at 60 frames a second.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(LifetimerTest, AZeroLifetimeNeverRemovesItsObject) {
    // The component has no fields here, so it is the default lifetime range that has to mean no
    // removal.
    Load("Forever", R"({"objects": [{"name": "Prop", "components": [{"type": "Lifetimer"}]}]})");
    engine::Ref<engine::SceneObject> prop(&Object("Prop"));
    StepSeconds(30.0f);
    ASSERT_TRUE(prop);
    EXPECT_EQ(On<game::Lifetimer>("Prop").CalculatedLifetime(), 0.0f);
    // Off and on again, in case enabling draws a new lifetime or starts a countdown of its own.
    prop->SetActive(false);
    prop->SetActive(true);
    StepSeconds(10.0f);
    EXPECT_TRUE(prop) << "enabling again draws no lifetime either";
}

class DrawnLifetimeTest : public LifetimerTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(DrawnLifetimeTest, TheObjectGoesWhenItsCalculatedLifetimeIsUp) {
    // The lifetime is read below without a frame in between, so it is drawn during the load and
    // the seed has to come first.
    engine::Random::InitState(GetParam());
    Load("Mortal", R"({"objects": [{"name": "Spark", "components": [
        {"type": "Lifetimer", "fields": {"lifetime": [1, 5]}}]}]})");
    engine::Ref<engine::SceneObject> spark(&Object("Spark"));
    const float lifetime = On<game::Lifetimer>("Spark").CalculatedLifetime();
    ASSERT_GE(lifetime, 1.0f);
    ASSERT_LE(lifetime, 5.0f);
    // The two waits bracket the removal by 0.1 s on each side. A lifetime of 3 s is checked after
    // 174 frames and again after 186, around the 180 it should take.
    StepSeconds(lifetime - 0.1f);
    EXPECT_TRUE(spark) << "removed before its lifetime of " << lifetime << " s";
    StepSeconds(0.2f);
    EXPECT_FALSE(spark) << "still there after its lifetime of " << lifetime << " s";
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawnLifetimeTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

TEST_F(LifetimerTest, AFadeoutWaitsItsStartThenFadesTheGraphicToNothingAsTheObjectGoes) {
    // Equal ends fix the lifetime at 2 s, so with a start at 0.5 the fade has the 1.5 s up to the
    // removal.
    Load("Fading", R"({"objects": [{"name": "Toast", "components": [
        {"type": "Image", "fields": {"color": "#FFFFFFFF"}},
        {"type": "FadeoutLifetimer", "fields": {"lifetime": [2, 2], "startFadeoutTime": 0.5}}]}]})");
    engine::Ref<engine::SceneObject> toast(&Object("Toast"));
    auto& image = On<engine::Graphic>("Toast");
    EXPECT_EQ(On<game::FadeoutLifetimer>("Toast").CalculatedLifetime(), 2.0f);
    StepSeconds(0.45f);
    EXPECT_EQ(image.GetAlpha(), 1.0f) << "the fade waits half a second";
    // 1.25 s in, halfway between 0.5 and 2. The bounds are wide on purpose, so the test does not
    // depend on the curve of the fade.
    StepSeconds(0.8f);
    EXPECT_GT(image.GetAlpha(), 0.05f);
    EXPECT_LT(image.GetAlpha(), 0.95f);
    // 1.95 s in, and the object must still exist for its graphic to be read. A straight fade would
    // leave 0.05 / 1.5 = 0.033 here, so the limit of 0.01 asks for one that is nearly done before
    // the end.
    StepSeconds(0.7f);
    ASSERT_TRUE(toast);
    EXPECT_LT(image.GetAlpha(), 0.01f);
    StepSeconds(0.1f);
    EXPECT_FALSE(toast);
}

TEST_F(LifetimerTest, AFadeoutWithoutAGraphicSaysSo) {
    // The sink has to exist before the load to catch a message logged while the scene is coming
    // up. Comparing whole lists also means that this must be the one error.
    engine::CapturingSink log;
    Load("Bare", R"({"objects": [{"name": "Toast", "components": [
        {"type": "FadeoutLifetimer", "fields": {"lifetime": [2, 2]}}]}]})");
    Step();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"No UI graphic on Toast to fade out. (in FadeoutLifetimer on Toast)"});
}

}  // namespace
