/*
 * Checks the registry that holds one instance per type, and the two singleton bases reached
 * through it. A read uses the registered entry while its instance lives; otherwise it searches the
 * active scene objects, registers the first match and schedules the surplus ones for destruction.
 * When nothing is found, the variants differ: one fails, one returns null if allowed, and one
 * creates a holder object. Entries are static, so the fixture's reset between tests is what keeps
 * the expected counts exact.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/CoreSettings.h"
#include "game/frame/Refs.h"
#include "game/frame/Singleton.h"
#include "game/frame/TarnCacheSingleton.h"
#include "game/frame/UISettings.h"

namespace gametest {
namespace {

using game::Refs;

class Camera : public engine::Component {};
class Joystick : public engine::Component {};

class RefsTest : public WorldTest {
protected:
    template <typename T>
    static T& Make(const std::string& name) {
        return engine::SceneObject::Create(name).AddComponent<T>();
    }
};

TEST_F(RefsTest, InjectAsSingleKeepsTheFirstEntryAndSkipsAnEmptyValue) {
    // The type is spelled out because a bare nullptr gives the compiler nothing to deduce it from.
    // The empty value must leave no entry, or Has would have something to find.
    Refs::InjectAsSingle<Camera>(nullptr);
    EXPECT_FALSE(Refs::Has<Camera>());

    auto& first = Make<Camera>("First");
    auto& second = Make<Camera>("Second");
    Refs::InjectAsSingle(&first);
    // The later value is dropped quietly: no failure, no replacement, and the count stays at one.
    Refs::InjectAsSingle(&second);
    EXPECT_EQ(Refs::Get<Camera>(), &first);
    EXPECT_EQ(Refs::Entries().Count, 1);
    EXPECT_FALSE(Refs::Has<Joystick>());
}

TEST_F(RefsTest, GetRegistersTheFirstOfSeveralSceneInstancesAndDestroysTheOthers) {
    auto& first = Make<Camera>("First");
    auto& duplicate = Make<Camera>("Duplicate");
    engine::SceneObject& hidden = Inactive("Hidden");
    auto& inactive = hidden.AddComponent<Camera>();
    // A Ref can tell that its target has been destroyed; testing the raw references after the
    // frame would touch dead objects.
    engine::Ref<Camera> duplicateRef(&duplicate), inactiveRef(&inactive);

    EXPECT_EQ(Refs::Get<Camera>(), &first);
    EXPECT_TRUE(Refs::Has<Camera>());
    Step();  // the duplicate goes at the end of the frame
    EXPECT_FALSE(duplicateRef);
    EXPECT_NE(world->FindObject("Duplicate"), nullptr);  // only the component, not its object
    EXPECT_TRUE(inactiveRef);                            // inactive objects are not searched

    Make<Camera>("Newcomer");
    EXPECT_EQ(Refs::Get<Camera>(), &first);  // from the entry now, no second search
    EXPECT_EQ(Refs::Entries().Count, 1);
}

TEST_F(RefsTest, GetOfAMissingInstanceFailsUnlessNullIsAllowed) {
    // Caught by hand because the message is checked as well as the type; the ADD_FAILURE line
    // catches the case where nothing is thrown.
    try {
        Refs::Get<Camera>();
        ADD_FAILURE() << "no failure";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "T");
    }
    EXPECT_EQ(Refs::Get<Camera>(true), nullptr);
    EXPECT_FALSE(Refs::Has<Camera>());
    // A miss leaves no placeholder behind, so a later read can still find an instance that appears
    // in the meantime.
    EXPECT_EQ(Refs::Entries().Count, 0);
}

TEST_F(RefsTest, GetNotNullCreatesANamedHolderWhenTheSceneHasNone) {
    game::GameStateMachine* created = Refs::GetNotNull<game::GameStateMachine>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetSceneObject().GetName(), "[SingleEntity] GameStateMachine");
    EXPECT_TRUE(Refs::Has<game::GameStateMachine>());
    EXPECT_EQ(Refs::Get<game::GameStateMachine>(), created);
    // The created one was registered, so both kinds of read now return it instead of creating a
    // second holder.
    EXPECT_EQ(Refs::GetNotNull<game::GameStateMachine>(), created);

    // With one in the scene, that one is taken and nothing is created.
    Refs::Reset();
    // Both steps are needed for a clean start: the reset drops the entry, and this removes the
    // holder, which a search would otherwise find ahead of the placed machine.
    world->DestroyImmediate(&created->GetSceneObject());
    auto& placed = Make<game::GameStateMachine>("Flow");
    EXPECT_EQ(Refs::GetNotNull<game::GameStateMachine>(), &placed);
    EXPECT_EQ(world->FindObject("[SingleEntity] GameStateMachine"), nullptr);
}

TEST_F(RefsTest, ResetDropsEveryEntryWhileTheTypesKeepTheirIndices) {
    Refs::InjectAsSingle(&Make<Camera>("Camera"));
    Refs::InjectAsSingle(&Make<Joystick>("Joystick"));
    // Read before the reset so that they can be compared afterwards. An index belongs to its type,
    // not to its entry, so emptying the registry must not renumber anything.
    const int32_t cameraIndex = game::RefsInfo<Camera>::GetIndex();
    const int32_t joystickIndex = game::RefsInfo<Joystick>::GetIndex();
    EXPECT_NE(cameraIndex, joystickIndex);

    Refs::Reset();
    EXPECT_FALSE(Refs::Has<Camera>());
    EXPECT_FALSE(Refs::Has<Joystick>());
    EXPECT_EQ(Refs::Entries().Count, 0);
    EXPECT_EQ(Refs::Entries().Capacity(), 32);
    EXPECT_EQ(game::RefsInfo<Camera>::GetIndex(), cameraIndex);
    EXPECT_EQ(game::RefsInfo<Joystick>::GetIndex(), joystickIndex);
}

TEST_F(RefsTest, DestroyedInstanceCountsAsAbsentAndIsLookedUpAgain) {
    auto& gone = Make<Camera>("Gone");
    Refs::InjectAsSingle(&gone);
    world->DestroyImmediate(&gone);
    // No reset is needed here: the entry of a destroyed instance already counts as absent.
    EXPECT_FALSE(Refs::Has<Camera>());

    auto& next = Make<Camera>("Next");
    EXPECT_EQ(Refs::Get<Camera>(), &next);
    // The count shows that the new instance took over from the dead entry and was not added beside
    // it.
    EXPECT_EQ(Refs::Entries().Count, 1);
}

TEST_F(RefsTest, DataAssetsAreServedOnceRegistered) {
    EXPECT_EQ(Refs::Get<game::CoreSettings>(true), nullptr);  // assets are never found in a scene
    game::CoreSettings& settings = AddCoreSettings();
    // Assets have to be injected by hand, as the scene search above cannot reach them even when
    // the resources hold one.
    Refs::InjectAsSingle(&settings);
    EXPECT_EQ(Refs::Get<game::CoreSettings>(), &settings);
    EXPECT_FALSE(Refs::Has<game::UISettings>());
}

// Components with one instance, reached through the registry.
class Service : public game::Singleton<Service> {};
class ServiceSystem : public game::TarnCacheSingleton<ServiceSystem> {};

template <typename T>
class RefsSingletonTest : public WorldTest {};
using SingletonKinds = ::testing::Types<Service, ServiceSystem>;
// Runs the test below once for each singleton base, so both are held to the same behaviour.
TYPED_TEST_SUITE(RefsSingletonTest, SingletonKinds);

TYPED_TEST(RefsSingletonTest, InstanceIsCreatedOnDemandKeptAndResolvedAgainOnceDestroyed) {
    TypeParam* created = TypeParam::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetSceneObject().GetName(), "[SingleEntity] " + engine::TypeName<TypeParam>());
    EXPECT_TRUE(Refs::Has<TypeParam>());
    EXPECT_EQ(TypeParam::Instance(), created);

    // The members are reached through "this" because the base class depends on the template
    // parameter. The holder is destroyed along with the instance, so the placed component is the
    // only candidate for the next read.
    this->world->DestroyImmediate(&created->GetSceneObject());
    auto& placed = engine::SceneObject::Create("Placed").AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::Instance(), &placed);
}

}  // namespace
}  // namespace gametest
