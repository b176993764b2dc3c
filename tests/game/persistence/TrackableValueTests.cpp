/*
 * The tests pin down when a tracked value announces a change, what it reads during the
 * announcement, and how a first-read source replaces whatever was there before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/TrackableValue.h"

namespace gametest {
namespace {

using game::TrackableValue;

TEST(TrackableValue, ChangedCarriesTheNewValueWhileValueStillReadsTheOld) {
    TrackableValue<float> money(100.0f);
    std::vector<float> arguments, seenInside;
    money.Changed.Subscribe([&](float v) {
        arguments.push_back(v);
        seenInside.push_back(money.Value());
    });

    money.SetValue(150.0f);

    EXPECT_EQ(arguments, std::vector<float>{150.0f});
    EXPECT_EQ(seenInside, std::vector<float>{100.0f});
    EXPECT_EQ(money.Value(), 150.0f);
}

TEST(TrackableValue, OnlyDifferingWritesRaiseChangedAndEachOfThemDoes) {
    TrackableValue<std::string> name("guy");
    std::vector<std::string> raised;
    name.Changed.Subscribe([&](std::string v) { raised.push_back(v); });

    // Each write is compared with the current value only. The first "guy" and the second "ninja"
    // are silent, and going back to "guy" is announced again.
    name.SetValue("guy");
    name.SetValue("ninja");
    name.SetValue("ninja");
    name.SetValue("guy");

    EXPECT_EQ(raised, (std::vector<std::string>{"ninja", "guy"}));
}

TEST(TrackableValue, FirstReadTakesFirstGetOnceAndEveryReadIsCounted) {
    int calls = 0;
    // The source would return 42 on a second call, so reading 41 twice shows that the result is
    // kept. The initial 7 is never seen.
    TrackableValue<int> value(7, [&] { return 40 + ++calls; });
    EXPECT_EQ(value.GetsCount(), 0);

    EXPECT_EQ(value.Value(), 41);
    EXPECT_EQ(value.Value(), 41);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value.GetsCount(), 2);
}

TEST(TrackableValue, WriteBeforeTheFirstReadIsReplacedByFirstGet) {
    TrackableValue<int> value(0, [] { return 300; });
    value.SetValue(50);
    EXPECT_EQ(value.Value(), 300);
    // Once the source has been used, writes stand.
    value.SetValue(60);
    EXPECT_EQ(value.Value(), 60);
}

TEST(TrackableValue, MissingOldReferentAlwaysCountsAsDifferent) {
    int target = 1;
    TrackableValue<int*> pointer(nullptr);
    int raised = 0;
    pointer.Changed.Subscribe([&](int*) { ++raised; });

    // An old value of null counts as different even from null, so this write is announced. Setting
    // the same non-null pointer twice is announced once.
    pointer.SetValue(nullptr);
    EXPECT_EQ(raised, 1);
    pointer.SetValue(&target);
    pointer.SetValue(&target);
    EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace gametest
