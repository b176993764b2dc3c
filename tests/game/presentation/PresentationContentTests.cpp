// Designers set the animations and their assets in content files: every field a scene or asset names loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/World.h"
#include "game/presentation/AnimationTestSupport.h"
#include "game/presentation/DurationData.h"
#include "game/presentation/FadeAnimation.h"
#include "game/presentation/JumpAnimation.h"
#include "game/presentation/MovementAnimation.h"
#include "game/presentation/PunchAnimation.h"
#include "game/presentation/RotateAnimation.h"
#include "game/presentation/ScaleAnimation.h"
#include "game/presentation/TweenSettings.h"

namespace {

using engine::content::Json;
using presentationtest::AnimationTest;

// Writes real content files to a temporary folder, points the content library at it and builds
// objects from JSON, so the loaders under test are the ones a scene load uses.
class PresentationContentTest : public AnimationTest {
protected:
    void SetUp() override {
        // The base comes first because it sets up the world that the tests build into.
        AnimationTest::SetUp();
        // mkdtemp replaces the trailing X's in place, so it needs a writable array and not a
        // literal.
        char pattern[] = "/tmp/rankfire-presentation-XXXXXX";
        _root = mkdtemp(pattern);
        // The two folders serve two lookups: assets that a field names, such as Slow, and
        // resources found by type name, such as the tween settings.
        std::filesystem::create_directories(_root / "assets");
        std::filesystem::create_directories(_root / "resources");
        // The stream is a temporary and closes at the end of the statement, so the file is fully
        // written before it is read.
        std::ofstream(_root / "assets" / "Slow.json") << R"({"type": "DurationData", "fields": {"value": [1, 2]}})";
        std::ofstream(_root / "resources" / "TweenSettings.json") << R"({"type": "TweenSettings", "fields": {
            "killDelay": 0.1,
            "UIPunch": {"duration": 0.4, "amplitude": 0.3, "ease": "OutBack", "vibrato": 6, "elasticity": 0.5},
            "GameplayShake": {"duration": 0.2, "amplitude": 1.5, "ease": "Linear", "vibrato": 12, "randomness": 45}}})";
        engine::content::ContentLibrary::Get().SetRoot(_root.string());
    }
    void TearDown() override {
        // Undone in reverse: the library, which outlives the test, lets go of the folder before it
        // is removed, and the base takes down the world last.
        engine::content::ContentLibrary::Get().SetRoot("");
        std::filesystem::remove_all(_root);
        AnimationTest::TearDown();
    }

    // Builds the objects as a scene load does; the errors, one per line.
    std::string Build(const Json& objects) {
        // Mistakes in the content are gathered here and not thrown, so one build can report
        // several of them.
        engine::content::ErrorSink errors;
        engine::content::SceneBuilder builder("scene.json", errors);
        {
            // One batch spans both steps, so the objects do not wake between being made and having
            // their fields read. The inner block ends it before the errors are returned.
            engine::World::LifecycleBatch batch(*world);
            builder.BuildObjects(objects, "/objects", world->ActiveScene(), nullptr);
            // Fields are read after the objects exist, so a reference can point forward: Lock
            // names Mover, which comes later in the list.
            builder.ReadFields();
        }
        return errors.ToString();
    }

    template <typename T>
    T& Find(const char* name) {
        engine::SceneObject* object = world->FindObject(name);
        // A non-fatal check, since the ASSERT forms work only in functions that return void. The
        // name must belong to an object already built.
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }

    std::filesystem::path _root;
};

// Fields that come in pairs, such as _to and to, are given different values, so a value loaded
// into the wrong one of them would be noticed.
TEST_F(PresentationContentTest, EveryKindLoadsTheFieldsDesignersSet) {
    const std::string errors = Build(Json::parse(R"([
      {"name": "Lock", "components": [{"type": "ScaleAnimation", "fields": {
          "_to": [2, 3], "to": 2.5, "_duration": [0.2, 0.4], "duration": 0.3, "_durationData": {"asset": "Slow"},
          "_startDelay": [0, 1], "startDelay": 0.5, "_delayBetweenYoyo": [0.1, 0.2], "delayBetweenYoyo": 0.1,
          "_delayBetweenCycles": [0.3, 0.4], "delayBetweenCycles": 0.3, "_loops": -1, "_isRelative": true,
          "_destroyOnFinish": true, "_ease": "Custom", "curve": [{"time": 1, "value": 1}, {"time": 0, "value": 0}],
          "_playMode": "PlayByScript", "_onComplete": [{"object": "Mover"}], "isRandomnessSupported": true,
          "isDurationDataMode": true, "isIncremental": false, "_target": {"object": "Mover"}}}]},
      {"name": "Mover", "components": [{"type": "MovementAnimation", "fields": {
          "_axis": "Y", "_isLocal": true, "_endPoint": [1, 2, 3], "_endPoint2": [4, 5, 6], "_isHalf": true,
          "isEndPointModee": false, "_playMode": "PlayOnVisible"}}]},
      {"name": "Spinner", "components": [{"type": "RotateAnimation", "fields": {
          "_axis": "X", "_endPoint": [0, 90, 0], "_endPoint2": [0, 180, 0], "_isLocal": true, "isEndPointMode": false}}]},
      {"name": "Image", "components": [{"type": "FadeAnimation", "fields": {"_fromZero": true}}]},
      {"name": "Jumper", "components": [{"type": "JumpAnimation", "fields": {
          "_isLocal": true, "power": 2, "_power": [1, 3], "steps": 3, "_steps": [2, 4], "_endPoint": [0, 0, 5],
          "_endPoint2": [0, 0, 6], "_isCustomEndPoint": true}}]},
      {"name": "Button", "components": [{"type": "PunchAnimation", "fields": {
          "_isPunchUI": true, "_vibratio": 7, "_elasity": 0.5}}]}
    ])"));
    // Stops here on a load error, because the lookups below count on the objects and components
    // being there.
    ASSERT_EQ(errors, "");

    auto& lock = Find<game::ScaleAnimation>("Lock");
    auto& mover = Find<game::MovementAnimation>("Mover");
    EXPECT_EQ(lock._to, (engine::Vector2{2.0f, 3.0f}));
    EXPECT_EQ(lock._loops, -1);
    EXPECT_EQ(lock._ease, engine::Ease::Custom);
    ASSERT_EQ(lock.curve.Length(), 2u);
    // The file lists the key at time 1 first, yet the key at time 0 comes out in front: the curve
    // puts its keys in order of time.
    EXPECT_EQ(lock.curve[0].time, 0.0f);
    EXPECT_EQ(lock._playMode, game::AnimationPlayMode::PlayByScript);
    ASSERT_EQ(lock._onComplete.size(), 1u);
    // The file names only the object, and the reference resolves to the animation on it.
    EXPECT_EQ(lock._onComplete[0].Get(), &mover);
    EXPECT_EQ(&lock.Target(), &mover.GetTransform());
    // Three durations are set: the pair 0.2 to 0.4, the single 0.3 and the asset's 1 to 2.
    // isDurationDataMode makes the asset's win.
    EXPECT_EQ(lock.Duration(), (engine::Vector2{1.0f, 2.0f}));  // from the asset
    EXPECT_EQ(lock._delayBetweenCycles, (engine::Vector2{0.3f, 0.4f}));
    EXPECT_TRUE(lock._destroyOnFinish && lock._isRelative && lock.isRandomnessSupported);

    EXPECT_EQ(mover._axis, game::Axis::Y);
    EXPECT_TRUE(mover._isHalf && mover._isLocal);
    EXPECT_FALSE(mover.isEndPointModee);
    // Its chain took away its own play mode when the chain's head woke.
    EXPECT_EQ(mover._playMode, game::AnimationPlayMode::PlayByScript);
    EXPECT_EQ(mover._endPoint2, (engine::Vector3{4.0f, 5.0f, 6.0f}));

    auto& spinner = Find<game::RotateAnimation>("Spinner");
    EXPECT_EQ(spinner._axis, game::Axis::X);
    EXPECT_FALSE(spinner.isEndPointMode);
    EXPECT_TRUE(Find<game::FadeAnimation>("Image")._fromZero);
    auto& jumper = Find<game::JumpAnimation>("Jumper");
    EXPECT_EQ(jumper.steps, 3);
    EXPECT_EQ(jumper._power, (engine::Vector2{1.0f, 3.0f}));
    EXPECT_TRUE(jumper._isCustomEndPoint);
    auto& button = Find<game::PunchAnimation>("Button");
    EXPECT_EQ(button._vibratio, 7);
    EXPECT_EQ(button._elasity, 0.5f);
}

// Two mistakes in one component: an ease that does not exist, and loops where the field is called
// _loops. Both must be reported, so reading goes on after the first.
TEST_F(PresentationContentTest, AMisspelledEaseOrFieldIsAnErrorThatNamesIt) {
    const std::string errors = Build(Json::parse(R"([
      {"name": "Bad", "components": [{"type": "ScaleAnimation", "fields": {"_ease": "Wobbly", "loops": 2}}]}
    ])"));
    // The path leads to the exact spot: first object, first component, then the field's name.
    EXPECT_NE(errors.find("/objects/0/components/0/fields/_ease"), std::string::npos) << errors;
    EXPECT_NE(errors.find("loops"), std::string::npos) << errors;
}

TEST_F(PresentationContentTest, TheSettingsAssetLoadsFromTheResourcesByItsTypeName) {
    // Nothing is built here. The settings come from the file in the resources folder that bears
    // the type's name.
    const game::TweenSettings& settings = game::TweenSettings::Current();
    EXPECT_EQ(settings.killDelay, 0.1f);
    EXPECT_EQ(settings.UIPunch.duration, 0.4f);
    EXPECT_EQ(settings.UIPunch.ease, engine::Ease::OutBack);
    EXPECT_EQ(settings.UIPunch.vibrato, 6);
    EXPECT_EQ(settings.UIPunch.elasticity, 0.5f);
    EXPECT_EQ(settings.GameplayShake.randomness, 45.0f);
    // What the file leaves out keeps the code's defaults.
    EXPECT_EQ(settings.GameplayPunch.duration, 0.2f);
    // The file has no GameplayPunch block at all, so even a whole missing group must keep its
    // defaults.
    EXPECT_EQ(settings.GameplayPunch.vibrato, 10);
}

}  // namespace
