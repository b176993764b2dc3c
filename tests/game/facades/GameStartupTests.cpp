/*
 * Checks what GameStartup does as its object is activated and as it is destroyed. Activation
 * applies the frame rate from its setup, if asked, and puts the scene's shared instances into
 * Refs; destruction empties Refs and the AllocationComponents cache. Both stores are reached
 * through static calls, so what one scene leaves there would be seen by the next. The fields have
 * to be set while the object is still inactive, because activation is when they are read.
 */
#include <gtest/gtest.h>

#include "game/frame/FrameTestSupport.h"
#include "game/frame/AllocationComponents.h"
#include "game/facades/GameStartup.h"
#include "game/frame/Refs.h"

namespace gametest {
namespace {

// Local stand-alone types for the registry test. Inside this namespace a bare `Camera` means this
// one; the last test names engine::Camera in full.
class Camera : public engine::Component {};
class Joystick : public engine::Component {};

class GameStartupTest : public WorldTest {
protected:
    // Sets up the component on an inactive object and activates it last, so the returned startup
    // has already acted on these values.
    game::GameStartup& Boot(int targetFrameRate, bool applyFrameRate) {
        engine::SceneObject& boot = Inactive("Boot");
        auto& startup = boot.AddComponent<game::GameStartup>();
        startup.gameSetup.targetFrameRate = targetFrameRate;
        startup.gameSetup.applyFrameRate = applyFrameRate;
        boot.SetActive(true);
        return startup;
    }
};

TEST_F(GameStartupTest, FrameRateIsFixedWhenCreatedOnlyIfAskedAndOnRequest) {
    struct Case {
        int target;
        bool apply;
        int expected;
    };
    // The clock is reset to -1 before each case, so -1 afterwards means that activation left it
    // alone, although the setup held 30.
    for (const Case& c : {Case{30, true, 30}, Case{30, false, -1}}) {
        SCOPED_TRACE(c.apply);
        world->Clock().SetTargetFrameRate(-1);
        game::GameStartup& startup = Boot(c.target, c.apply);
        EXPECT_EQ(world->Clock().TargetFrameRate(), c.expected);

        // LockFrameRate takes the current target and ignores applyFrameRate: both cases end at 45.
        startup.gameSetup.targetFrameRate = 45;
        startup.LockFrameRate();
        EXPECT_EQ(world->Clock().TargetFrameRate(), 45);
        // Removed at once, so that the next case starts with no boot object.
        world->DestroyImmediate(&startup.GetSceneObject());
    }
}

// The joystick component is destroyed first while its object `pad` lives on, so the cache entry
// for `pad` can be asked about after the boot object is gone.
TEST_F(GameStartupTest, DestroyingTheBootObjectEmptiesTheRegistryAndTheComponentCache) {
    game::GameStartup& startup = Boot(60, false);
    auto& camera = engine::SceneObject::Create("Camera").AddComponent<Camera>();
    engine::SceneObject& pad = engine::SceneObject::Create("Joystick");
    auto& joystick = pad.AddComponent<Joystick>();
    game::Refs::InjectAsSingle(&camera);
    game::Refs::InjectAsSingle(&joystick);
    EXPECT_TRUE(game::AllocationComponents::Has<Joystick>(pad));
    world->DestroyImmediate(&joystick);  // only the cache still knows it
    const int32_t cameraIndex = game::RefsInfo<Camera>::GetIndex();

    // Destroy takes effect during the step, so the registry is examined only after it.
    world->Destroy(&startup.GetSceneObject());
    Step();
    EXPECT_FALSE(game::Refs::Has<Camera>());
    EXPECT_FALSE(game::Refs::Has<Joystick>());
    EXPECT_EQ(game::Refs::Entries().Count, 0);
    // Emptying the registry drops the entries but not the numbering: a type keeps the index it was
    // given.
    EXPECT_EQ(game::RefsInfo<Camera>::GetIndex(), cameraIndex);
    EXPECT_FALSE(game::AllocationComponents::Has<Joystick>(pad));
}

// Three of the shared fields are set and the virtual camera is left null. A null field must leave
// its type unregistered rather than registered with a null instance, so that Has keeps its
// meaning.
TEST_F(GameStartupTest, TheBootObjectRegistersTheScenesSharedInstancesAndSkipsEmptyOnes) {
    engine::SceneObject& boot = Inactive("Boot");
    auto& startup = boot.AddComponent<game::GameStartup>();
    startup.gameSetup.applyFrameRate = false;
    auto& camera = engine::SceneObject::Create("Main Camera").AddComponent<engine::Camera>();
    auto& stick = engine::SceneObject::Create("Joystick").AddComponent<engine::Joystick>();
    game::WeaponPrefabContainer weapons;
    startup.mainCamera = &camera;
    startup.joystick = &stick;
    startup.weaponPrefabContainer = &weapons;
    boot.SetActive(true);

    EXPECT_EQ(game::Refs::Get<engine::Camera>(), &camera);
    EXPECT_EQ(game::Refs::Get<engine::Joystick>(), &stick);
    EXPECT_EQ(game::Refs::Get<game::WeaponPrefabContainer>(), &weapons);
    EXPECT_FALSE(game::Refs::Has<engine::VirtualCamera>()) << "no virtual camera was set";
}

}  // namespace
}  // namespace gametest
