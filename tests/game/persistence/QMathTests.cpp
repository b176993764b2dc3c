/*
 * The tests check how the random generator is seeded from a stored launch counter and the frame
 * duration, how integers and signs are drawn from it, and how floats are rounded. Seeding is
 * checked by comparing the generator's whole state with that of a known seed. The generator is
 * shared by the whole program, so both fixtures remember its state at construction and put it back
 * on tear-down. The seeding tests follow one order: store a counter, step a frame of known length,
 * then call Init.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "game/persistence/PersistenceTestSupport.h"
#include "game/persistence/QMath.h"

namespace gametest {
namespace {

using game::QMath;

// Two generators that agree in all four words give the same draws from there on, so this is a
// stricter check than comparing a few numbers.
bool SameState(engine::Random::State a, engine::Random::State b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Works out the expected state by seeding the shared generator and then restoring it. The restore
// matters because callers pass this result and the current state to the same call, where either
// argument may be evaluated first.
engine::Random::State StateSeededWith(uint32_t seed) {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(seed);
    const engine::Random::State seeded = engine::Random::GetState();
    engine::Random::SetState(saved);
    return seeded;
}

class QMathInitTest : public SceneStoreTest {
protected:
    void TearDown() override {
        // A fixed seed outlives the test object, and while it is set Init neither counts nor
        // reseeds. Releasing it here keeps it out of the next test.
        QMath::FixSeed(std::nullopt);
        engine::Random::SetState(_saved);
        SceneStoreTest::TearDown();
    }

private:
    // Captured during construction, before SetUp or the test body can change the generator.
    engine::Random::State _saved = engine::Random::GetState();
};

TEST_F(QMathInitTest, StoresTheNextCounterAndSeedsWithFrameMillisecondsTimesCounterTruncated) {
    saves.SaveInt("_seed", 7);
    Step(1, 1.0f / 60.0f);  // 16.67 ms

    QMath::Init();

    // The seed uses the counter as it was loaded, 7, and the store gets the next one, 8.
    EXPECT_EQ(saves.LoadInt("_seed", 0), 8);
    EXPECT_TRUE(SameState(engine::Random::GetState(), StateSeededWith(116)));  // 116.67 truncated
}

TEST_F(QMathInitTest, FirstLaunchSeedsWithZeroAndCountsUp) {
    // With no stored counter the count starts at 0, so 20 ms * 0 gives seed 0 whatever the frame
    // length.
    Step(1, 0.02f);
    QMath::Init();
    EXPECT_EQ(saves.LoadInt("_seed", -1), 1);
    EXPECT_TRUE(SameState(engine::Random::GetState(), StateSeededWith(0)));

    QMath::Init();  // 20 ms * 1
    EXPECT_EQ(saves.LoadInt("_seed", -1), 2);
    EXPECT_TRUE(SameState(engine::Random::GetState(), StateSeededWith(20)));
}

TEST_F(QMathInitTest, PausedGameStillSeedsWithTheRealFrameDuration) {
    saves.SaveInt("_seed", 3);
    // At time scale 0 a frame lasts no game time. The expected seed, 50 ms * 3 = 150, therefore
    // needs the unscaled duration.
    world->Clock().SetTimeScale(0.0f);
    Step(1, 0.05f);

    QMath::Init();

    EXPECT_TRUE(SameState(engine::Random::GetState(), StateSeededWith(150)));
}

TEST_F(QMathInitTest, SameCounterAndFrameGiveTheSameDraws) {
    Step(1, 1.0f / 30.0f);
    auto drawsAfterInitFrom = [&](int counter) {
        // Init moves the counter on, so it is set back before each run; otherwise the second run
        // from 5 would seed from 6.
        saves.SaveInt("_seed", counter);
        QMath::Init();
        std::vector<int> draws;
        // Eight draws out of 1001 possible values make an accidental match between two seeds
        // practically impossible.
        for (int i = 0; i < 8; ++i) draws.push_back(QMath::RandomInt(0, 1000));
        return draws;
    };
    const std::vector<int> first = drawsAfterInitFrom(5);
    EXPECT_EQ(drawsAfterInitFrom(5), first);
    EXPECT_NE(drawsAfterInitFrom(6), first);
}

TEST_F(QMathInitTest, CounterAtTheTopWrapsInsteadOfOverflowing) {
    saves.SaveInt("_seed", INT32_MAX);
    Step(1, 1.0f / 60.0f);
    QMath::Init();
    EXPECT_EQ(saves.LoadInt("_seed", 0), INT32_MIN);
    // The product, about 16.67 * 2147483647, is far beyond an int32, and the seed is held at
    // INT32_MAX. The counter behaves differently and wraps to INT32_MIN.
    EXPECT_TRUE(SameState(engine::Random::GetState(), StateSeededWith(static_cast<uint32_t>(INT32_MAX))));
}

TEST_F(QMathInitTest, AFixedSeedIsLeftAloneUntilItIsReleased) {
    saves.SaveInt("_seed", 4);
    Step(1, 1.0f / 60.0f);

    QMath::FixSeed(99u);
    QMath::Init();
    EXPECT_EQ(saves.LoadInt("_seed", 0), 4) << "no launch counted";
    EXPECT_TRUE(SameState(engine::Random::GetState(), StateSeededWith(99)));

    // After the release, Init counts and seeds from the stored 4 as if the fixed seed had never
    // been set.
    QMath::FixSeed(std::nullopt);
    QMath::Init();
    EXPECT_EQ(saves.LoadInt("_seed", 0), 5);
    EXPECT_TRUE(SameState(engine::Random::GetState(), StateSeededWith(66)));  // 16.67 ms * 4 truncated
}

class QMathRandomTest : public ::testing::Test {
protected:
    // Starting from a constant seed makes the statistical checks repeatable from run to run.
    void SetUp() override { engine::Random::InitState(20240611u); }
    void TearDown() override { engine::Random::SetState(_saved); }

private:
    engine::Random::State _saved = engine::Random::GetState();
};

// The shares match a uniform draw from 1 to 4 rounded to the nearest integer. Of a length of 3,
// the value 1 owns only 1 to 1.5, while 2 owns 1.5 to 2.5.
TEST_F(QMathRandomTest, RandomIntGivesTheEndValuesHalfAsOftenAsTheInnerOnes) {
    constexpr int kDraws = 120000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[QMath::RandomInt(1, 4)];

    // Four distinct integers with 1 as the lowest and 4 as the highest can only be 1, 2, 3 and 4.
    ASSERT_EQ(counts.size(), 4u);
    ASSERT_EQ(counts.begin()->first, 1);
    ASSERT_EQ(counts.rbegin()->first, 4);
    // Expected shares: 1/6, 1/3, 1/3, 1/6 (20000, 40000, 40000, 20000); the bounds are many deviations wide.
    for (int end : {1, 4}) {
        // The standard deviation is about 129 here and about 163 for the inner values, so the
        // margins of 1500 and 2000 are each more than eleven of them.
        EXPECT_GT(counts[end], 18500) << end;
        EXPECT_LT(counts[end], 21500) << end;
    }
    for (int inner : {2, 3}) {
        EXPECT_GT(counts[inner], 38000) << inner;
        EXPECT_LT(counts[inner], 42000) << inner;
    }
}

TEST_F(QMathRandomTest, RandomIntStaysWithinEitherOrderOfItsEnds) {
    struct Case {
        int a, b;
    };
    // The cases are a range of one value, a range across zero and a range given from high to low.
    for (const Case c : {Case{5, 5}, Case{-3, 2}, Case{9, 6}}) {
        const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        bool sawLo = false, sawHi = false;
        // The rarest end value, in -3 to 2, has a share of 1/10, so 4000 draws practically can't
        // miss it.
        for (int i = 0; i < 4000; ++i) {
            const int v = QMath::RandomInt(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            sawLo |= v == lo;
            sawHi |= v == hi;
        }
        EXPECT_TRUE(sawLo && sawHi) << c.a << ".." << c.b;
    }
}

TEST_F(QMathRandomTest, RandomSignIsPlusOneExactlyWhenTheEnginesDrawExceedsAHalf) {
    const engine::Random::State start = engine::Random::GetState();
    std::vector<int> signs;
    for (int i = 0; i < 2000; ++i) signs.push_back(QMath::RandomSign());

    // Rewinding replays the same draws. The comparison stays in step only if each sign uses
    // exactly one engine draw, and a draw of exactly 0.5 must give -1.
    engine::Random::SetState(start);
    int plus = 0;
    for (int i = 0; i < 2000; ++i) {
        const int expected = engine::Random::Value() > 0.5f ? 1 : -1;
        ASSERT_EQ(signs[i], expected) << "draw " << i;
        plus += expected == 1;
    }
    EXPECT_GT(plus, 900);
    EXPECT_LT(plus, 1100);
}

TEST(QMathRound, HalvesGoToTheEvenNeighbour) {
    // The negative ties matter too: -1.5 goes to -2, where adding a half and taking the floor
    // would give -1.
    const std::vector<std::pair<float, int>> cases = {{2.5f, 2},  {3.5f, 4},   {0.5f, 0},   {1.5f, 2},
                                                      {-0.5f, 0}, {-1.5f, -2}, {2.49f, 2}, {2.51f, 3}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(QMath::Round(value), rounded) << value;
}

}  // namespace
}  // namespace gametest
