/*
 * Checks nested log capture: a sink hears what is logged from its construction to the end of its
 * scope, and an inner sink takes no lines away from the outer one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::CapturingSink;
using engine::Log;
using engine::LogLevel;

namespace {

TEST(LogTest, EverySinkHearsEachLineWithItsLevelWhileInstalled) {
    CapturingSink outer;
    Log::Info("one");
    {
        CapturingSink inner;
        Log::Warning("two");
        Log::Error("three");
        EXPECT_EQ(inner.Lines().size(), 2u);
        EXPECT_EQ(inner.Errors(), std::vector<std::string>{"three"});
    }
    // The inner sink has gone out of scope, so of the two only outer hears this line.
    Log::Error("four");
    EXPECT_EQ(outer.Messages(LogLevel::Info), std::vector<std::string>{"one"});
    EXPECT_EQ(outer.Messages(LogLevel::Warning), std::vector<std::string>{"two"});
    EXPECT_EQ(outer.Errors(), (std::vector<std::string>{"three", "four"}));
    EXPECT_TRUE(outer.Contains(LogLevel::Warning, "two"));
    EXPECT_FALSE(outer.Contains(LogLevel::Error, "two"));
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

}  // namespace
