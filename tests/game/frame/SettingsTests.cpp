/*
 * Checks how settings assets are found and what a newly built one contains. The first read asks
 * the resources for an asset under the short type name, later reads and the facade return that
 * same object, and a missing asset gives null instead of a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/core/Resources.h"
#include "game/frame/CoreSettings.h"
#include "game/frame/GameplaySettings.h"
#include "game/facades/SettingsFacade.h"
#include "game/frame/UISettings.h"

namespace gametest {
namespace {

using game::CoreSettings;

class SettingsTest : public WorldTest {};

TEST_F(SettingsTest, AssetIsLoadedByItsShortTypeNameOnFirstReadAndKept) {
    std::vector<std::string> asked;
    engine::Resources::SetLoader([&](std::string_view name) -> std::unique_ptr<engine::Asset> {
        // Each request is logged before it is answered, so a repeated load, or one under another
        // name, would show up in the final comparison.
        asked.emplace_back(name);
        if (name != "CoreSettings") return nullptr;
        auto stored = std::make_unique<CoreSettings>();
        // Differs from the default "Level_", which proves that the loader's object is the one
        // returned.
        stored->levelScenePrefix = "Stage_";
        return stored;
    });

    CoreSettings* first = CoreSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelScenePrefix, "Stage_");
    EXPECT_EQ(CoreSettings::Instance(), first);
    EXPECT_EQ(game::SettingsFacade::CoreData(), first);
    // Three reads, one of them through the facade, led to a single load.
    EXPECT_EQ(asked, (std::vector<std::string>{"CoreSettings"}));
}

TEST_F(SettingsTest, MissingAssetYieldsNone) {
    auto misnamed = std::make_unique<game::UISettings>();
    // The asset has the right type but the wrong name, so it must not be found: the name decides.
    misnamed->SetName("UI");
    engine::Resources::Add(std::move(misnamed));

    EXPECT_EQ(game::UISettings::Instance(), nullptr);
    EXPECT_EQ(game::SettingsFacade::GameData(), nullptr);
    EXPECT_EQ(game::SettingsFacade::CoreData(), nullptr);
}

TEST_F(SettingsTest, NewAssetsCarryTheirDefaults) {
    // Built directly and not through the resources, so these are the values an asset has before
    // anything is stored in it.
    const CoreSettings core;
    EXPECT_EQ(core.levelScenePrefix, "Level_");
    EXPECT_EQ(core.veryFirstNextLevelLoadDelay, 0.0f);
    EXPECT_EQ(core.loadNextSceneDelayForClaimButton, 0.5f);
    EXPECT_EQ(core.levelTransitionDuration, 0.0f);
    EXPECT_TRUE(core.clearTweensOnSceneExit);
    EXPECT_TRUE(core.scenesLooped);
    EXPECT_EQ(core.loopRangeLevel.x, 1.0f);
    EXPECT_EQ(core.loopRangeLevel.y, 3.0f);
    EXPECT_TRUE(core.lazyRuntimeCreationEnabled);
    EXPECT_FALSE(core.raycastDebugPauseEnabled);
    EXPECT_EQ(core.safeZoneOffset, 0);
    const game::UISettings ui;
    EXPECT_EQ(ui.winWindowOpenDelay, 1.0f);
    EXPECT_EQ(ui.loseWindowOpenDelay, 1.0f);
}

}  // namespace
}  // namespace gametest
