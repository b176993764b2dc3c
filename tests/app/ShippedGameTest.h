#pragma once
// A test of the game as it ships: headless sessions on the game's own content, with a real save store in a
// folder of the test's own, and the game's statics reset around it.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/content/ContentTestSupport.h"
#include "support/GameStatics.h"

namespace apptest {

class ShippedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::ResetGameStatics();
        options.headless = true;
        options.seed = 1;
        options.saveDir = saves.Path();
        options.contentDir = contenttest::RealContentDir().string();
    }
    void TearDown() override {
        contenttest::ForgetContent();
        support::ResetGameStatics();
    }

    contenttest::TempDir saves;
    app::Options options;
};

}  // namespace apptest
