/*
 * Checks how TarnList grows and which capacities it accepts, and that a TarnCache component's
 * cached accessors go on matching its object after the object gets a new parent.
 */
#include <gtest/gtest.h>

#include "TarnProbes.h"
#include "engine/core/Failure.h"
#include "game/frame/TarnList.h"

namespace gametest {
namespace {

TEST(TarnListTest, AddBeyondTheCapacityDoublesItAndKeepsTheItemsInPlace) {
    game::TarnList<int> list(32);
    for (int i = 0; i < 32; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 32);
    EXPECT_EQ(list.Count, 32);

    // The list is exactly full with 32 items, so this 33rd one forces the growth from 32 to 64.
    list.Add(32);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list.Count, 33);
    for (int i = 0; i < 33; ++i) EXPECT_EQ(list.Components[static_cast<std::size_t>(i)], i);
}

TEST(TarnListTest, CapacityBelowOneIsRefusedNamingTheArgument) {
    for (int capacity : {0, -1}) {
        SCOPED_TRACE(capacity);
        try {
            game::TarnList<int> list(capacity);
            // Reached only if the constructor accepts the capacity; otherwise it throws and the
            // handler checks the argument's name.
            ADD_FAILURE() << "accepted capacity " << capacity;
        } catch (const engine::ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "capacity");
        }
    }
    game::TarnList<int> smallest(1);
    // One item fills the smallest list, so the second doubles its capacity from 1 to 2.
    smallest.Add(7);
    smallest.Add(8);
    EXPECT_EQ(smallest.Capacity(), 2);
    EXPECT_EQ(smallest.Components, (std::vector<int>{7, 8}));
}

class TarnCacheTest : public WorldTest {};

TEST_F(TarnCacheTest, CachedAccessorsKeepWhatTheFirstLookupFound) {
    engine::SceneObject& object = engine::SceneObject::Create("Cached");
    auto& probe = object.AddComponent<RunProbe>(calls, "A");

    // Nothing has switched the system flag on, and being on an active object does not do so.
    EXPECT_FALSE(probe.IsActive());
    EXPECT_EQ(probe.GetID(), probe.GetInstanceID());
    EXPECT_EQ(&probe.CachedSceneObject(), &object);
    EXPECT_EQ(&probe.CachedTransform(), &object.GetTransform());
    // Moving the object does not change what it is.
    object.SetParent(&engine::SceneObject::Create("Parent"));
    EXPECT_EQ(probe.GetID(), probe.GetInstanceID());
    EXPECT_EQ(&probe.CachedSceneObject(), &object);
    EXPECT_EQ(&probe.CachedTransform(), &object.GetTransform());
}

}  // namespace
}  // namespace gametest
