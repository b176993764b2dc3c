#pragma once
// A HUD with the money icon, a coin pool and the coin spawner, filmed by a camera at the origin looking down +Z:
// what the flying coins need, with settings whose flights are exact to check.
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/FlyingUIIcon.h"
#include "game/economy/FlyingUISpawnSettings.h"
#include "game/economy/FlyingUISpawner.h"
#include "game/frame/CoreSettings.h"
#include "game/pools/Pool.h"
#include "game/pools/PoolType.h"

namespace gametest {

class FlyingUITest : public EconomyTest {
protected:
    static constexpr float kFrame = 0.125f;      // exact in binary: times add up without drift
    static constexpr float kFlight = 0.5f;       // seconds of game time
    static constexpr float kMoneyDelay = 1.0f;   // real seconds
    static constexpr float kRainDrift = 100.0f;  // pixels
    static constexpr engine::Vector2 kIconPoint{270.0f, 860.0f};

    void SetUp() override {
        EconomyTest::SetUp();
        contenttest::UseContent(content.Path());
        content.Write("templates/TestCoin.json", R"({"name": "TestCoin", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}},
            {"type": "Image"}, {"type": "FlyingUIPoolMember"}]})");
        content.Write("templates/NoMember.json", R"({"name": "NoMember", "components": [{"type": "PoolMember"}]})");
        // The content folder replaces the loaded assets: the settings come again, with the flights' values.
        game::FlyingUISettings& flight = AddCoreSettings().flyingUISettings;
        flight.updateMoneyDbDelay = kMoneyDelay;
        flight.startScale = 0.5f;
        flight.endScale = 1.0f;
        flight.animationsDuration = kFlight;
        flight.rainAmplitude = {kRainDrift, kRainDrift};

        engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
        coinType.SetName("TestCoins");
        coinType.poolName = "Coins";
        coinType.templateRef.name = "TestCoin";
        coinType.size = 2;
        coinType.lifetime = 2;
        flyToIcon.SetName("FlyToIcon");
    }
    void TearDown() override {
        EconomyTest::TearDown();
        contenttest::ForgetContent();
    }

    // The HUD, woken; `withIcon` false leaves it without a money icon.
    game::FlyingUISpawner& MakeHud(bool withIcon = true) {
        engine::SceneObject& hud = Inactive("HUD");
        hud.AddComponent<engine::Canvas>();
        if (withIcon) {
            engine::SceneObject& iconObject = engine::SceneObject::Create("Money Icon", &hud);
            auto& rect = iconObject.AddComponent<engine::RectTransform>();
            rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
            rect.anchoredPosition = {0.0f, kIconPoint.y - 960.0f};
            rect.sizeDelta = {60.0f, 60.0f};
            icon = &iconObject.AddComponent<game::FlyingUIIcon>();
        }
        engine::SceneObject& poolObject = engine::SceneObject::Create("Coin Pool", &hud);
        pool = &poolObject.AddComponent<game::Pool>();
        pool->_poolType = &coinType;
        spawner = &hud.AddComponent<game::FlyingUISpawner>();
        spawner->_flyingUIPool = pool;
        spawner->_defaultSpawnSettings = &flyToIcon;
        hud.SetActive(true);
        pool->Init();
        return *spawner;
    }

    void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    // The pool's copies that are out.
    int CoinsOut() const {
        int out = 0;
        const engine::SceneObject& holder = pool->GetSceneObject();
        for (std::size_t i = 0; i < holder.ChildCount(); ++i) out += holder.GetChild(i).ActiveSelf() ? 1 : 0;
        return out;
    }
    engine::SceneObject& Coin(std::size_t index) const { return pool->GetSceneObject().GetChild(index); }

    contenttest::TempDir content;
    game::PoolType coinType;
    game::FlyingUISpawnSettings flyToIcon;
    game::FlyingUIIcon* icon = nullptr;
    game::Pool* pool = nullptr;
    game::FlyingUISpawner* spawner = nullptr;
};

}  // namespace gametest
