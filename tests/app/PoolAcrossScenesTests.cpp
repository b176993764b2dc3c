// The global pool over the shipped game's scene changes: each scene starts with pools of its own.
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessRunner.h"
#include "app/ShippedGameTest.h"
#include "engine/content/SceneManager.h"
#include "game/pools/TarnPool.h"

namespace {

std::string ActiveScene() { return engine::content::SceneManager::ActiveSceneName(); }

class PoolAcrossScenesTest : public apptest::ShippedGameTest {
protected:
    // Steps until `scene` is the active one and its units hold the weapons they take from the pool.
    static void SettleIn(app::HeadlessSession& session, const std::string& scene) {
        for (int frame = 0; frame < 60 && ActiveScene() != scene; ++frame) session.Step();
        ASSERT_EQ(ActiveScene(), scene);
        for (int frame = 0; frame < 5; ++frame) session.Step();
    }
};

TEST_F(PoolAcrossScenesTest, AfterTenSceneChangesTheLevelsSpawnsFindNoDeadEntryInThePool) {
    app::HeadlessSession session(options);
    SettleIn(session, "Level_1");  // the boot scene moves on by itself
    const char* levels[] = {"Level_2", "Level_3", "Level_1"};
    for (int change = 0; change < 10; ++change) {
        engine::content::SceneManager::LoadScene(levels[change % 3]);
        SettleIn(session, levels[change % 3]);
    }

    int live = 0, dead = 0;
    for (const auto& [name, pool] : game::TarnPool::PoolDictionary())
        for (const auto& entry : pool) {
            if (entry) ++live;
            else ++dead;
        }
    EXPECT_GT(live, 0) << "the level's weapons came from the pool";
    EXPECT_EQ(dead, 0) << "entries left from the scenes before";
}

}  // namespace
