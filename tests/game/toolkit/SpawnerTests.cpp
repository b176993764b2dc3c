// The toolkit's spawners and spawn triggers in scenes loaded from JSON, copying the game's own templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/toolkit/CloneSpawner.h"
#include "game/toolkit/PrefabSpawner.h"
#include "game/toolkit/SpawnTrigger.h"
#include "support/LoadedScene.h"

namespace {

using engine::Vector3;

// A template with no components: its copies do nothing but stand where they were put.
constexpr const char* kInert = "PistolModel";

// Scenes come from JSON text, and the tests look up objects and components by name after the first
// step. Roots sees scene roots and not their children, so it suits spawners that leave their
// copies unparented.
class SpawnerTest : public support::LoadedSceneTest {
protected:
    // The objects at the scene root with that name.
    std::vector<engine::SceneObject*> Roots(const std::string& name) const {
        // A copy bears its template's name, so the length of this list is the number of copies
        // made so far. It is built afresh on each call, and its pointers hold good while those
        // objects live.
        std::vector<engine::SceneObject*> found;
        const engine::Scene& scene = world->ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            if (scene.GetRoot(i).GetName() == name) found.push_back(&scene.GetRoot(i));
        return found;
    }
};

TEST_F(SpawnerTest, ATimeSpawnerOfTwoToFourSecondsSpawnsInItsFirstFrameAndThenEveryTwoToFourSeconds) {
    Load("Timed", std::string(R"({"objects": [
        {"name": "Spawner", "transform": {"position": [3, 0, -2], "rotation": [0, 90, 0]}, "components": [
            {"type": "TimeSpawner", "fields": {"template": {"template": ")") +
                      kInert + R"("},
                "_delayBetweenSpawns": [2, 4]}}]}]})");
    Step();
    const std::vector<engine::SceneObject*> first = Roots(kInert);
    ASSERT_EQ(first.size(), 1u) << "the first copy comes in the first frame";
    const engine::Transform& copy = first.front()->GetTransform();
    EXPECT_NEAR((copy.Position() - Vector3{3, 0, -2}).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(copy.Rotation(), engine::Quaternion::Euler({0, 90, 0})), 0.0f, 0.01f);

    // The first copy's time opens the list, so the gap between it and the second copy is checked
    // like the later ones.
    std::vector<float> spawnTimes{engine::Time::time()};
    for (int frame = 0; frame < 60 * 30; ++frame) {
        // Counting before and after a single step ties each new copy to the frame that made it,
        // which gives its time to within a frame.
        const std::size_t before = Roots(kInert).size();
        Step();
        const std::size_t after = Roots(kInert).size();
        ASSERT_LE(after, before + 1) << "one copy at a time";
        if (after > before) spawnTimes.push_back(engine::Time::time());
    }
    // Seven gaps of at most 4 s and a frame take about 28.1 s, which fits in the 30 s run; with
    // the copy already in the list that makes eight times.
    ASSERT_GE(spawnTimes.size(), 8u) << "30 s hold at least seven gaps of 4 s";
    // The starting values lie outside the allowed range of 2 to 4, so the first gap replaces both.
    float shortest = 10.0f, longest = 0.0f;
    for (std::size_t i = 1; i < spawnTimes.size(); ++i) {
        const float gap = spawnTimes[i] - spawnTimes[i - 1];
        EXPECT_GE(gap, 2.0f - 1e-3f);
        // A delay that runs out between two frames is noticed in the later one, so a gap may be up
        // to one frame too long. It may not be too short, hence the lower bound allows for
        // rounding alone.
        EXPECT_LE(gap, 4.0f + kFrame + 1e-3f);
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    // One delay drawn once and reused would give gaps that differ by about a frame, some 0.017 s,
    // which is far below 0.2.
    EXPECT_GT(longest - shortest, 0.2f) << "each delay is drawn anew";
}

TEST_F(SpawnerTest, ACloneSpawnerWithoutChildrenFailsAtStart) {
    // The sink is made before the scene is loaded so that it is already listening when the spawner
    // starts and logs its error.
    engine::CapturingSink log;
    Load("Childless", R"({"objects": [{"name": "Spawner", "components": [{"type": "CloneSpawner"}]}]})");
    Step();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"No children in spawner! (in CloneSpawner on Spawner)"});
    // The inner handler checks the text and then throws again, because the outer check must still
    // see the exception to confirm its type. Without the second throw it would report that nothing
    // was thrown.
    EXPECT_THROW(
        {
            try {
                On<game::CloneSpawner>("Spawner").Spawn();
            } catch (const engine::Failure& e) {
                EXPECT_STREQ(e.what(), "You trying to get random element from null or empty list!");
                throw;
            }
        },
        engine::Failure);
}

TEST_F(SpawnerTest, ACloneSpawnerCopiesItsChildrenUnderItselfAndPicksTheEndsHalfAsOftenAsTheMiddle) {
    Load("Clones", R"({"objects": [
        {"name": "Spawner", "transform": {"position": [1, 2, 3], "rotation": [0, 45, 0]},
         "components": [{"type": "CloneSpawner"}],
         "children": [
            {"name": "Crate", "transform": {"position": [5, 0, 0], "rotation": [30, 0, 0]}},
            {"name": "Barrel"}, {"name": "Cone"}]}]})");
    Step();
    // The scene gives the spawner no list, so the three entries come from its children and are
    // there after the first step.
    auto& spawner = On<game::CloneSpawner>("Spawner");
    ASSERT_EQ(spawner._prefabs.size(), 3u);

    engine::Random::InitState(3);
    std::map<std::string, int> picks;
    for (int i = 0; i < 800; ++i) {
        engine::SceneObject& copy = spawner.Spawn();
        // A copy hangs under the spawner and stands exactly where it does, but with no rotation in
        // the world. The spawner's 45 degrees and the crate's own offset of 5 and tilt of 30
        // degrees are there to show that none of them carries over.
        ASSERT_EQ(copy.GetTransform().Parent(), &spawner.GetTransform());
        ASSERT_NEAR((copy.GetTransform().Position() - Vector3{1, 2, 3}).magnitude(), 0.0f, 1e-4f);
        ASSERT_NEAR(engine::Quaternion::Angle(copy.GetTransform().Rotation(), engine::Quaternion::identity()), 0.0f,
                    0.01f);
        ++picks[copy.GetName()];
        // Removing the copy at once keeps 800 of them from piling up under the spawner.
        world->DestroyImmediate(&copy);
    }
    // Rounding an even draw from 0 to 2 gives these shares: 0 to 0.5 picks the first, 0.5 to 1.5
    // the second and 1.5 to 2 the last. Over 800 picks the standard deviation is below 0.018, so
    // 0.05 leaves almost three.
    EXPECT_NEAR(picks["Crate"] / 800.0, 0.25, 0.05);
    EXPECT_NEAR(picks["Barrel"] / 800.0, 0.5, 0.05);
    EXPECT_NEAR(picks["Cone"] / 800.0, 0.25, 0.05);
}

TEST_F(SpawnerTest, APrefabSpawnerCopiesItsTemplateUnderItselfAndFailsWithAnEmptyList) {
    Load("Prefabs", std::string(R"({"objects": [
        {"name": "Spawner", "transform": {"position": [0, 1, 4]}, "components": [
            {"type": "PrefabSpawner", "fields": {"_prefabs": [{"template": ")") +
                        kInert + R"("}]}}]},
        {"name": "Empty", "components": [{"type": "PrefabSpawner"}]}]})");
    Step();
    engine::SceneObject& copy = On<game::PrefabSpawner>("Spawner").Spawn();
    EXPECT_EQ(copy.GetName(), kInert);
    EXPECT_EQ(copy.GetTransform().Parent(), &Object("Spawner").GetTransform());
    EXPECT_NEAR((copy.GetTransform().Position() - Vector3{0, 1, 4}).magnitude(), 0.0f, 1e-4f);
    // This spawner sets no list in the scene, so it loads and starts without trouble, and the
    // failure comes when a copy is asked for.
    EXPECT_THROW(On<game::PrefabSpawner>("Empty").Spawn(), engine::Failure);
}

TEST_F(SpawnerTest, ASpawnTriggerHandsBackWhatTheSpawnerOnItsObjectMade) {
    Load("Triggers", std::string(R"({"objects": [
        {"name": "Spawner", "components": [{"type": "SpawnTrigger"},
            {"type": "PrefabSpawner", "fields": {"_prefabs": [{"template": ")") +
                         kInert + R"("}]}}]},
        {"name": "Lonely", "components": [{"type": "SpawnTrigger"}]}]})");
    Step();
    // The trigger is given no spawner in the scene; it uses the one on its own object, although
    // that component is listed after it. The counts below start from no children, so they equal
    // the number of triggers.
    engine::SceneObject& made = On<game::SpawnTrigger>("Spawner").Trigger();
    EXPECT_EQ(made.GetTransform().Parent(), &Object("Spawner").GetTransform());
    EXPECT_EQ(Object("Spawner").ChildCount(), 1u);
    On<game::SpawnTrigger>("Spawner").Trigger();
    EXPECT_EQ(Object("Spawner").ChildCount(), 2u);
    // With no spawner beside it the trigger fails as a null reference, not as the plain Failure of
    // an empty list.
    EXPECT_THROW(On<game::SpawnTrigger>("Lonely").Trigger(), engine::NullReferenceError);
}

TEST_F(SpawnerTest, ATimeSpawnTriggerSpawnsOnceAfterItsDelayOfGameTime) {
    Load("Delayed", R"({"objects": [
        {"name": "Wave", "components": [{"type": "CloneSpawner"},
            {"type": "TimeSpawnTrigger", "fields": {"_delayBetweenSpawns": 1.5}}],
         "children": [{"name": "Brute", "active": false}]}]})");
    Step();
    // At half speed 1.5 s of game time take 3 s of frames, so a delay counted in real time would
    // be over before the first check.
    engine::Time::SetTimeScale(0.5f);
    Step(60 * 3 - 6);  // 1.45 s of game time
    EXPECT_EQ(Object("Wave").ChildCount(), 1u) << "only the model so far";
    // Twelve more frames add 0.1 s of game time, to 1.55 s, which is past the delay. The two
    // checks thus close in on 1.5 s from both sides.
    Step(12);
    EXPECT_EQ(Object("Wave").ChildCount(), 2u);
    // Another 5 s of game time would hold three more delays, so a repeating trigger would show
    // here.
    Step(60 * 10);
    EXPECT_EQ(Object("Wave").ChildCount(), 2u) << "a single spawn";
}

}  // namespace
