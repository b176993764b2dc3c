/*
 * Checks the stored frame rate cap, which is 30, 60 or no choice at all. Store refuses other
 * numbers with an exception, while Stored logs an error and reports no cap.
 */
#include <gtest/gtest.h>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "game/persistence/FrameRateCap.h"
#include "game/persistence/PersistenceTestSupport.h"

namespace {

using game::FrameRateCap;

class FrameRateCapTest : public gametest::StoreTest {
protected:
    engine::CapturingSink log;
};

TEST_F(FrameRateCapTest, TheStoredChoiceIsReadBackAndNoneBeforeOne) {
    EXPECT_EQ(FrameRateCap::Stored(), std::nullopt);
    FrameRateCap::Store(30);
    EXPECT_EQ(FrameRateCap::Stored(), 30);
    FrameRateCap::Store(60);
    EXPECT_EQ(FrameRateCap::Stored(), 60);
    EXPECT_EQ(settings.GetInt(FrameRateCap::kKey), 60);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(FrameRateCapTest, OnlyThirtyOrSixtyAreStored) {
    FrameRateCap::Store(30);
    // Caught by hand to check the named parameter; the earlier 30 must survive the refused call.
    try {
        FrameRateCap::Store(45);
        FAIL() << "45 was stored";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "framesPerSecond");
    }
    EXPECT_EQ(FrameRateCap::Stored(), 30);
}

TEST_F(FrameRateCapTest, AStoredValueThatIsNoChoiceIsNamedAndLeavesTheFramesUncapped) {
    // Set directly in the store, since FrameRateCap::Store would throw on 45. Reading it must
    // neither throw nor correct the stored number.
    settings.SetInt(FrameRateCap::kKey, 45);
    EXPECT_EQ(FrameRateCap::Stored(), std::nullopt);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0],
              "stored settings: \"FrameRateCap\" is 45, not 30 or 60 frames per second; the frame rate is not capped");
    EXPECT_EQ(settings.GetInt(FrameRateCap::kKey), 45) << "left for the player's next choice to replace";
}

}  // namespace
