// How launches of the shipped game seed the random generator: a new seed per launch, unless the command line
// fixes one.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/ShippedGameTest.h"
#include "engine/core/Random.h"
#include "game/persistence/QMath.h"
#include "platform/SqliteSaveStore.h"

namespace {

// What one launch leaves: the launch counter it stored and the generator's next draws once the boot scene has
// started.
struct Launched {
    int storedCounter = 0;
    std::vector<float> draws;
};

class LaunchSeedTest : public apptest::ShippedGameTest {
protected:
    void TearDown() override {
        engine::Random::SetState(_freshProcess);
        ShippedGameTest::TearDown();
    }

    // Every launch begins from the same generator state, as a new process does.
    Launched Launch() {
        engine::Random::SetState(_freshProcess);
        Launched launched;
        {
            app::HeadlessSession session(options);
            session.Step();
            for (int i = 0; i < 4; ++i) launched.draws.push_back(engine::Random::Value());
        }
        platform::SqliteSaveStore store(std::filesystem::path(saves.Path()) / platform::SqliteSaveStore::kFileName);
        launched.storedCounter = store.LoadInt(game::QMath::kSeedKey, 0);
        return launched;
    }

private:
    const engine::Random::State _freshProcess = engine::Random::GetState();
};

TEST_F(LaunchSeedTest, LaunchesWithoutASeedCountUpAndDrawDifferentNumbers) {
    options.seed.reset();
    const Launched first = Launch();
    const Launched second = Launch();
    EXPECT_EQ(first.storedCounter, 1);
    EXPECT_EQ(second.storedCounter, 2);
    EXPECT_NE(first.draws, second.draws);
}

TEST_F(LaunchSeedTest, ASeedOnTheCommandLineFixesEveryDrawAndLeavesTheCounterAlone) {
    const Launched first = Launch();
    const Launched second = Launch();
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_EQ(second.storedCounter, 0);
}

}  // namespace
