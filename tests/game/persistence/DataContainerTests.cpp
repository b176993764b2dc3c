/*
 * Checks a container that holds one value under a key of the save store. Its arguments are the
 * key, the default, whether each read loads from the store and whether each write saves to it. The
 * tests switch these two flags separately and change the store behind the container's back to see
 * which side wins. They also pin down when Changed is raised, which depends on the container's own
 * last value and not on the stored one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/DataContainer.h"
#include "game/persistence/PersistenceTestSupport.h"

namespace gametest {
namespace {

using game::DataContainer;

class DataContainerTest : public StoreTest {};

TEST_F(DataContainerTest, AutoLoadingContainerReadsTheDefaultForAnAbsentKeyAndFollowsTheStore) {
    DataContainer<int32_t> levels("Levels", 1, true, true);
    EXPECT_EQ(levels.Value(), 1);
    EXPECT_FALSE(saves.HasKey("Levels"));  // reading writes nothing

    // Saved directly to the store and not through the container; with loading on, the next read
    // has to pick it up without a call to Load.
    saves.SaveInt("Levels", 8);
    EXPECT_EQ(levels.Value(), 8);
    saves.SaveInt("Levels", 9);
    EXPECT_EQ(levels.Value(), 9);
}

TEST_F(DataContainerTest, AutoSavingWriteReachesTheStoreForEveryPersistedType) {
    DataContainer<int32_t> count("Count", 0, true, true);
    DataContainer<std::string> skin("Skin", "guy", true, true);
    DataContainer<platform::BoolMap> table("Table", {}, true, true);

    // One container for each of the three kinds of value, read back below through the store's own
    // typed calls and not through the container that wrote them.
    count.SetValue(-3);
    skin.SetValue("ninja");
    table.SetValue({{"guy", true}, {"robot", false}});

    EXPECT_EQ(saves.LoadInt("Count", 0), -3);
    EXPECT_EQ(saves.LoadString("Skin", ""), "ninja");
    EXPECT_EQ(saves.LoadBoolMap("Table", {}), (platform::BoolMap{{"guy", true}, {"robot", false}}));
    // A second container on the same key, as in the next scene, reads what was written.
    EXPECT_EQ((DataContainer<std::string>("Skin", "guy", true, true).Value()), "ninja");
}

TEST_F(DataContainerTest, FirstWriteComparesAgainstTheDefaultNotAgainstTheStoredValue) {
    saves.SaveInt("Levels", 5);
    DataContainer<int32_t> levels("Levels", 0, true, true);
    std::vector<int> raised;
    levels.Changed.Subscribe([&](int v) { raised.push_back(v); });

    EXPECT_EQ(levels.Value(), 5);
    levels.SetValue(5);  // what the store already holds, but not the default: announced
    levels.SetValue(5);
    // Traced: 5 against the default 0 raises 5, the second 5 is no change, and 0 against 5 raises
    // 0. The read before them, which showed 5, does not count as a known value.
    levels.SetValue(0);
    EXPECT_EQ(raised, (std::vector<int>{5, 0}));

    // A new container starts again from its default and knows nothing of what the first one
    // announced.
    DataContainer<int32_t> other("Levels", 0, true, true);
    other.Changed.Subscribe([&](int v) { raised.push_back(v); });
    other.SetValue(0);  // the default: nothing to announce although the displayed value was 5 a moment ago
    EXPECT_EQ(raised, (std::vector<int>{5, 0}));
}

TEST_F(DataContainerTest, WithoutAutoLoadTheFirstReadLoadsAndLaterStoreChangesNeedLoad) {
    saves.SaveInt("Levels", 4);
    DataContainer<int32_t> levels("Levels", 0, false, true);
    EXPECT_EQ(levels.Value(), 4);

    saves.SaveInt("Levels", 6);
    // Without automatic loading only the first read goes to the store. The 4 is kept until Load is
    // called, even though the store already says 6.
    EXPECT_EQ(levels.Value(), 4);
    levels.Load();
    EXPECT_EQ(levels.Value(), 6);
}

TEST_F(DataContainerTest, WithoutAutoSaveOnlySaveWritesTheStore) {
    DataContainer<int32_t> levels("Levels", 0, true, false);
    levels.SetValue(3);
    // The value is held in the container alone until Save, so a caller that forgets Save loses it.
    EXPECT_FALSE(saves.HasKey("Levels"));
    levels.Save();
    EXPECT_EQ(saves.LoadInt("Levels", 0), 3);
}

TEST_F(DataContainerTest, WriteBeforeTheFirstReadIsKeptWhenNothingLoadsOnEveryRead) {
    saves.SaveInt("Levels", 4);
    DataContainer<int32_t> levels("Levels", 0, false, false);
    // A write counts as having a value, so the read below must not do its first load and replace
    // the 7 with the stored 4.
    levels.SetValue(7);
    EXPECT_EQ(levels.Value(), 7);
    EXPECT_EQ(saves.LoadInt("Levels", 0), 4);
}

TEST_F(DataContainerTest, SaveOfAnUntouchedContainerKeepsTheStoredValue) {
    saves.SaveString("Skin", "ninja");
    DataContainer<std::string> skin("Skin", "guy", false, false);
    // Nothing was read or set before this Save. Writing out the container's initial value here
    // would replace the player's "ninja" with the default "guy".
    skin.Save();
    EXPECT_EQ(saves.LoadString("Skin", ""), "ninja");
}

TEST_F(DataContainerTest, ClearDeletesTheKeySoTheDefaultComesBack) {
    DataContainer<int32_t> scene("Scene", 1, true, true);
    // A second key shows that Clear removes only the container's own entry and not the whole
    // store.
    saves.SaveInt("Other", 2);
    scene.SetValue(5);

    scene.Clear();

    EXPECT_FALSE(saves.HasKey("Scene"));
    EXPECT_TRUE(saves.HasKey("Other"));
    // The 5 set before must be forgotten in the container too, not just deleted from the store.
    EXPECT_EQ(scene.Value(), 1);
}

}  // namespace
}  // namespace gametest
