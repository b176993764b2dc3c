#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/BoxGrid.h"

using engine::BoxGrid;
using engine::Vector3;

namespace {

// A grid of 2 m cells holding a crate at the origin (tag 1), one far out on the negative side (tag 2), one over
// hundreds of cells (tag 4), and one without bounds (tag 8).
BoxGrid Filled() {
    BoxGrid grid(2.0f);
    grid.Add({-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, 1u);
    grid.Add({-101, 0, -51}, {-100, 1, -50}, 2u);
    grid.Add({200, 5, 200}, {260, 6, 260}, 4u);
    grid.Add(Vector3::one() * -INFINITY, Vector3::one() * INFINITY, 8u);
    return grid;
}

TEST(BoxGridTest, ABoxMeetsTheBoxesItOverlapsWhoseTagsItShares) {
    const BoxGrid grid = Filled();
    struct Case {
        Vector3 lo, hi;
        uint32_t tags;
        bool meets;
    } cases[] = {
        {{0.4f, 1, 0.4f}, {1, 3, 1}, 1u, true},              // overlaps the crate's corner
        {{0.5f, 0, -3}, {4, 1, 3}, 1u, true},                // touches its face
        {{0.6f, 0, -3}, {4, 1, 3}, 1u, false},               // a hair beside it, in a cell it is binned in
        {{-0.2f, 2.1f, -0.2f}, {0.2f, 3, 0.2f}, 1u, false},  // above it: the cells are flat, the test is not
        {{0.4f, 1, 0.4f}, {1, 3, 1}, 2u | 4u, false},        // the crate's place, other tags
        {{-100.5f, 0.5f, -50.5f}, {-99, 2, -49}, 2u, true},  // negative cells
        {{-100.5f, 0.5f, -50.5f}, {-99, 2, -49}, 1u, false},
        {{259, 5.5f, 259}, {270, 9, 270}, 4u, true},  // a box over many cells
        {{-300, 0, -300}, {300, 9, 300}, 2u, true},   // a query over many cells
        {{-300, 0, -300}, {300, 9, 300}, 16u, false},
        {{1e6f, 1e6f, 1e6f}, {1e6f + 1, 1e6f + 1, 1e6f + 1}, 8u, true},  // the box without bounds
        {{1e6f, 1e6f, 1e6f}, {1e6f + 1, 1e6f + 1, 1e6f + 1}, 7u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "query " << c.lo.x << "," << c.lo.z << " to " << c.hi.x << "," << c.hi.z
                                        << " tags " << c.tags);
        EXPECT_EQ(grid.Meets(c.lo, c.hi, c.tags), c.meets);
    }
}

TEST(BoxGridTest, ClearForgetsEveryBox) {
    BoxGrid grid = Filled();
    ASSERT_TRUE(grid.Meets({0, 0, 0}, {0, 0, 0}, 1u));
    grid.Clear();
    EXPECT_TRUE(grid.Empty());
    EXPECT_FALSE(grid.Meets({-1e9f, -1e9f, -1e9f}, {1e9f, 1e9f, 1e9f}, ~0u));
    grid.Add({10, 0, 10}, {11, 1, 11}, 1u);
    EXPECT_FALSE(grid.Meets({0, 0, 0}, {0, 0, 0}, 1u));
    EXPECT_TRUE(grid.Meets({10.5f, 0.5f, 10.5f}, {10.5f, 0.5f, 10.5f}, 1u));
}

}  // namespace
