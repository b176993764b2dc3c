/*
 * Checks the lazy lookup of a service in the scene and the facade built on it. The lookup searches
 * active objects, and if none has the service it creates one, provided the core settings allow
 * that; the settings are needed only on this second path. The facade differs in that it holds on
 * to what it found until that instance is destroyed.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachine.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/LazySugar.h"

namespace gametest {
namespace {

using game::GameStateMachine;
using game::LazySugar;

class LazySugarTest : public WorldTest {};

TEST_F(LazySugarTest, MissingServiceIsCreatedAtRuntimeWithoutBeingRegistered) {
    AddCoreSettings();
    // One on an inactive object does not count.
    Inactive("Stored").AddComponent<GameStateMachine>();

    GameStateMachine* created = LazySugar::FindLazy<GameStateMachine>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetSceneObject().GetName(), "GameStateMachine [created at runtime]");
    // The lookup leaves the Refs registry untouched, and the repeated call still answers with the
    // same instance instead of making another.
    EXPECT_FALSE(game::Refs::Has<GameStateMachine>());
    EXPECT_EQ(LazySugar::FindLazy<GameStateMachine>(), created);
}

TEST_F(LazySugarTest, WithCreationSwitchedOffAMissingServiceIsNone) {
    AddCoreSettings().lazyRuntimeCreationEnabled = false;
    EXPECT_EQ(LazySugar::FindLazy<GameStateMachine>(), nullptr);
    EXPECT_EQ(world->FindObject("GameStateMachine [created at runtime]"), nullptr);
}

TEST_F(LazySugarTest, DuplicatesAreReportedAndTheFirstIsUsed) {
    // The sink has to be in place before the lookup, since the duplicates are reported during it.
    engine::CapturingSink log;
    auto& first = engine::SceneObject::Create("First").AddComponent<GameStateMachine>();
    auto& second = engine::SceneObject::Create("Second").AddComponent<GameStateMachine>();
    engine::Ref<GameStateMachine> secondRef(&second);

    EXPECT_EQ(LazySugar::FindLazy<GameStateMachine>(), &first);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "There are more than 1 LazyCreating objects! Please, find the duplicates and remove them."}));
    // A removal might be deferred to the end of the frame, so a frame is run before checking that
    // the second one survived.
    Step();
    EXPECT_TRUE(secondRef);  // reported, not removed
}

TEST_F(LazySugarTest, TargetFormIgnoresItsTarget) {
    AddCoreSettings();
    auto& placed = engine::SceneObject::Create("Flow").AddComponent<GameStateMachine>();
    const engine::SceneObject& elsewhere = engine::SceneObject::Create("Elsewhere");
    // The target carries no machine, yet the one on another object is returned.
    EXPECT_EQ(LazySugar::FindLazy<GameStateMachine>(elsewhere), &placed);
}

TEST_F(LazySugarTest, CreationNeedsTheCoreSettingsAsset) {
    // No settings were registered here, so the failure comes as soon as creation has to be
    // considered.
    EXPECT_THROW(LazySugar::FindLazy<GameStateMachine>(), engine::NullReferenceError);
    // Finding one needs no settings at all.
    auto& placed = engine::SceneObject::Create("Flow").AddComponent<GameStateMachine>();
    EXPECT_EQ(LazySugar::FindLazy<GameStateMachine>(), &placed);
}

class LazyFacadeTest : public WorldTest {};

TEST_F(LazyFacadeTest, KeepsWhatItFoundUntilThatIsDestroyed) {
    // With creation off, a lookup that missed the inactive object would give null, so the second
    // check below can pass only through the kept instance.
    AddCoreSettings().lazyRuntimeCreationEnabled = false;
    auto& first = engine::SceneObject::Create("First").AddComponent<GameStateMachine>();
    EXPECT_EQ(game::CommonLazyFacade::StateMachine(), &first);

    // A fresh search would find nothing on an inactive object; the facade keeps its instance.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(game::CommonLazyFacade::StateMachine(), &first);

    world->DestroyImmediate(&first.GetSceneObject());
    auto& next = engine::SceneObject::Create("Next").AddComponent<GameStateMachine>();
    EXPECT_EQ(game::CommonLazyFacade::StateMachine(), &next);
}

}  // namespace
}  // namespace gametest
