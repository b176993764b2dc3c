/*
 * Exercises a static cache that answers, by object and component type, whether a component is
 * there and which one it is. Positive answers are kept and can outlive the component, while
 * negative ones are not stored. Storage is a slot array indexed by type number, which grows on
 * demand and returns to its first size on reset. The tests destroy components behind the cache's
 * back to tell a kept answer from a new lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "FrameTestSupport.h"
#include "game/frame/AllocationComponents.h"

namespace gametest {
namespace {

using game::AllocationComponents;

class PlayerMark : public engine::Component {};

class AllocationComponentsTest : public WorldTest {};

TEST_F(AllocationComponentsTest, HasOnAnObjectWithoutTheComponentIsFalseAndStoresNothing) {
    engine::SceneObject& wall = engine::SceneObject::Create("Wall");
    EXPECT_FALSE(AllocationComponents::Has<PlayerMark>(wall));
    EXPECT_FALSE(AllocationComponents::Has<PlayerMark>(wall));
    // No negative answer was kept: the component is seen once it is there.
    wall.AddComponent<PlayerMark>();
    EXPECT_TRUE(AllocationComponents::Has<PlayerMark>(wall));
}

TEST_F(AllocationComponentsTest, HasKeepsAnsweringTrueForAnObjectUntilTheCacheIsReset) {
    engine::SceneObject& player = engine::SceneObject::Create("Player");
    auto& mark = player.AddComponent<PlayerMark>();
    EXPECT_TRUE(AllocationComponents::Has<PlayerMark>(player));

    world->DestroyImmediate(&mark);
    // The kept answer wins over the real state of the object, so Has cannot be used to notice a
    // removal; only after the reset is the object looked at again.
    EXPECT_TRUE(AllocationComponents::Has<PlayerMark>(player));
    AllocationComponents::Reset();
    EXPECT_FALSE(AllocationComponents::Has<PlayerMark>(player));
}

TEST_F(AllocationComponentsTest, GetReturnsTheStoredComponentOrTheObjectsOwnOrAddsOne) {
    engine::SceneObject& carrier = engine::SceneObject::Create("Carrier");
    auto& own = carrier.AddComponent<PlayerMark>();
    EXPECT_EQ(AllocationComponents::Get<PlayerMark>(carrier), &own);

    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    PlayerMark* added = AllocationComponents::Get<PlayerMark>(bare);
    ASSERT_NE(added, nullptr);
    // Exactly one component on the object shows that Get added a single one, and that it returned
    // that same one.
    EXPECT_EQ(bare.GetComponents<PlayerMark>(), (std::vector<PlayerMark*>{added}));
    EXPECT_EQ(AllocationComponents::Get<PlayerMark>(bare), added);

    // A destroyed one is replaced by a new one, which is then kept.
    world->DestroyImmediate(added);
    PlayerMark* replacement = AllocationComponents::Get<PlayerMark>(bare);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(bare.GetComponents<PlayerMark>(), (std::vector<PlayerMark*>{replacement}));
    EXPECT_EQ(AllocationComponents::Get<PlayerMark>(bare), replacement);
}

// Each N makes a distinct type, which is a cheap way to use up many type indices.
template <int N>
class Numbered : public engine::Component {};

// The fold calls Has once per type, so the cache meets all of them; the result is the largest
// index among them.
template <int... N>
int TouchAll(engine::SceneObject& object, std::integer_sequence<int, N...>) {
    (AllocationComponents::Has<Numbered<N>>(object), ...);
    return std::max({game::GetComponentInfo<Numbered<N>>::Index()...});
}

TEST_F(AllocationComponentsTest, SlotArrayDoublesForTypeIndicesBeyondItsLength) {
    EXPECT_EQ(AllocationComponents::SlotCount(), 64u);
    engine::SceneObject& object = engine::SceneObject::Create("Object");
    object.AddComponent<Numbered<69>>();
    // Seventy types need seventy different indices, so the highest must lie beyond the initial 64
    // slots.
    const int highest = TouchAll(object, std::make_integer_sequence<int, 70>{});
    ASSERT_GE(highest, 70);

    // Other types may have taken indices earlier, so the expected length is computed, not fixed.
    // For a highest index of 70, 64 is too short and doubles to 128, where the loop stops. An
    // index equal to the length also forces a doubling, as slots count from zero.
    std::size_t expected = 64;
    while (static_cast<std::size_t>(highest) >= expected) expected *= 2;
    EXPECT_EQ(AllocationComponents::SlotCount(), expected);
    EXPECT_TRUE(AllocationComponents::Has<Numbered<69>>(object));
    EXPECT_FALSE(AllocationComponents::Has<Numbered<3>>(object));

    AllocationComponents::Reset();
    EXPECT_EQ(AllocationComponents::SlotCount(), 64u);
}

TEST_F(AllocationComponentsTest, DestroyingTheEntryEmptiesTheCache) {
    engine::SceneObject& entry = engine::SceneObject::Create("Entry");
    entry.AddComponent<game::AllocationComponentsEntry>();
    engine::SceneObject& player = engine::SceneObject::Create("Player");
    auto& mark = player.AddComponent<PlayerMark>();
    EXPECT_TRUE(AllocationComponents::Has<PlayerMark>(player));
    // The mark goes first, so that a cache which survived the entry's destruction would still say
    // true below.
    world->DestroyImmediate(&mark);

    world->DestroyImmediate(&entry);
    EXPECT_FALSE(AllocationComponents::Has<PlayerMark>(player));
}

}  // namespace
}  // namespace gametest
