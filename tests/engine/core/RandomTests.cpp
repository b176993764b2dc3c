/*
 * Checks the random generator in three ways: by replaying sequences, by forcing the extreme draws
 * and by counting where many draws fall. The long runs start from a fixed seed, so their
 * statistics come out the same each time and cannot fail by chance. For the extremes a hand-built
 * state is set just before a single draw. The state is shared by the whole process, which is why
 * the fixture saves it on construction and puts it back in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

namespace {

// Restores the process-wide generator after each test.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::SetState(_saved); }

    // States whose next draw gives Value() == 0 and Value() == 1: with x == 0 the next word is w ^ (w >> 19).
    static Random::State Lowest() { return {0u, 5u, 7u, 0u}; }
    static Random::State Highest() {
        const uint32_t word = 0x007FFFFFu;  // the 23 bits Value() reads, all set
        // Here w is 0x7FFFFF ^ 0xF = 0x7FFFF0, and w >> 19 is again 0xF, so the next word comes
        // out as 0x7FFFFF.
        return {0u, 5u, 7u, word ^ (word >> 19)};
    }

private:
    Random::State _saved = Random::GetState();
};

TEST_F(RandomTest, SameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 8; ++i) values.push_back(Random::Value());
        values.push_back(Random::Range(-5.0f, 5.0f));
        values.push_back(static_cast<float>(Random::Range(0, 1000)));
        return values;
    };
    const std::vector<float> first = draw(42);
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
    EXPECT_NE(draw(0), draw(1));

    // A saved state replays from where it was taken.
    Random::InitState(7);
    (void)Random::NextUInt();
    // Taken one draw after seeding, so restoring it must bring back a place in the sequence and
    // not just the seed.
    const Random::State mid = Random::GetState();
    const uint32_t next = Random::NextUInt();
    Random::SetState(mid);
    EXPECT_EQ(Random::NextUInt(), next);
}

TEST_F(RandomTest, ValueCoversZeroToOne) {
    Random::InitState(1234);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Of 20000 even draws about 20 fall in each outer thousandth, so the run must come this close
    // to both ends.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    Random::SetState(Lowest());
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetState(Highest());
    EXPECT_EQ(Random::Value(), 1.0f);
}

TEST_F(RandomTest, FloatRangeReturnsExactlyItsEndsAtTheExtremesAndStaysInside) {
    struct Case {
        float a, b;
    };
    // These include ends that are not exact in binary, a reversed range, an empty one, one whose
    // width overflows a float to infinity, and ends so far apart in size that the small one is
    // lost in a sum.
    const Case cases[] = {
        {0.0f, 1.0f}, {0.1f, 0.7f}, {-3.3f, 17.9f}, {5.0f, -2.5f}, {2.0f, 2.0f}, {-FLT_MAX, FLT_MAX}, {1e-7f, 3e7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "]");
        Random::SetState(Lowest());
        // Exact comparison is meant: a formula such as a + (b - a) * t can miss an end by a
        // rounding step. In a reversed range the lowest draw still gives a, the larger number.
        EXPECT_EQ(Random::Range(c.a, c.b), c.a);
        Random::SetState(Highest());
        EXPECT_EQ(Random::Range(c.a, c.b), c.b);
        Random::InitState(99);
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_TRUE(v >= lo && v <= hi) << v;
        }
    }
}

TEST_F(RandomTest, IntRangeExcludesItsMaximum) {
    struct Case {
        int lo, hi;
    };
    // {5, 6} can only give 5. The width of {INT_MIN, INT_MAX} is 4294967295, which does not fit an
    // int.
    const Case cases[] = {{0, 3}, {-2, 2}, {5, 6}, {INT_MIN, INT_MAX}, {-10, INT_MAX}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << ")");
        Random::InitState(5);
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.lo, c.hi);
            ASSERT_TRUE(v >= c.lo && v < c.hi) << v;
        }
    }
    // Small ranges reach every value.
    Random::InitState(5);
    std::vector<int> seen(4, 0);
    // Adding 2 maps -2..1 to the indices 0..3; about 100 draws are expected in each.
    for (int i = 0; i < 400; ++i) ++seen[Random::Range(-2, 2) + 2];
    for (int count : seen) EXPECT_GT(count, 0);
    // An empty or reversed range has nothing to draw from and gives its first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST_F(RandomTest, InsideUnitCircleCoversTheDiscEvenly) {
    Random::InitState(5);
    constexpr int kDraws = 20000;
    int inner = 0, left = 0;
    for (int i = 0; i < kDraws; ++i) {
        const engine::Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-5f);
        // Drawing the radius evenly instead of the area would put half of the points in here.
        inner += (p.x * p.x + p.y * p.y < 0.25f) ? 1 : 0;  // the inner half radius is a quarter of the area
        left += p.x < 0.0f ? 1 : 0;
    }
    // The standard deviation of this share is about 0.003 over 20000 draws, so 0.02 leaves ample
    // room and still catches a lopsided spread.
    EXPECT_NEAR(inner / static_cast<double>(kDraws), 0.25, 0.02);
    EXPECT_NEAR(left / static_cast<double>(kDraws), 0.5, 0.02);
}

TEST_F(RandomTest, InsideUnitSphereFillsTheBallEvenly) {
    Random::InitState(5);
    constexpr int kDraws = 20000;
    int inner = 0, below = 0, left = 0, near = 0;
    for (int i = 0; i < kDraws; ++i) {
        const engine::Vector3 p = Random::InsideUnitSphere();
        const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
        ASSERT_LE(squared, 1.0f + 1e-5f);
        inner += squared < 0.25f ? 1 : 0;  // the inner half radius is an eighth of the volume
        // One count for each axis, so that a bias along a single axis shows up.
        below += p.y < 0.0f ? 1 : 0;
        left += p.x < 0.0f ? 1 : 0;
        near += p.z < 0.0f ? 1 : 0;
    }
    EXPECT_NEAR(inner / static_cast<double>(kDraws), 0.125, 0.015);
    EXPECT_NEAR(below / static_cast<double>(kDraws), 0.5, 0.02);
    EXPECT_NEAR(left / static_cast<double>(kDraws), 0.5, 0.02);
    EXPECT_NEAR(near / static_cast<double>(kDraws), 0.5, 0.02);
}

}  // namespace
