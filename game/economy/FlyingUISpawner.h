#pragma once
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/economy/FlyingUIIcon.h"
#include "game/economy/FlyingUISpawnSettings.h"
#include "game/pools/Pool.h"

namespace game {

// Sends coin icons from a point of the world or of the screen to the money icon, and pays for them; the
// scene's one instance, in the HUD canvas, reached through CommonGameplayFacade::FlyingSpawner.
class FlyingUISpawner : public engine::Component {
public:
    engine::Ref<Pool> _flyingUIPool;  // its members carry a FlyingUIPoolMember
    engine::Ref<FlyingUISpawnSettings> _defaultSpawnSettings;

    // `count` coins, and `count` money after FlyingUISettings::updateMoneyDbDelay real seconds, landed or not.
    // `from` is a world position, or a screen point when isPositionUI. Without settings, the default ones.
    void Spawn(engine::Vector3 from, int32_t count, bool isPositionUI, FlyingUISpawnSettings* settings = nullptr);
    // One coin, which pays nothing by itself (its settings may make it pay when it lands).
    void Spawn(engine::Vector3 from, bool isPositionUI, FlyingUISpawnSettings* settings = nullptr);

private:
    engine::Vector2 WorldToScreen(engine::Vector3 world);
    // The scene's camera and money icon, found at the first need (and again once gone); either may be missing.
    engine::Camera* SceneCamera();
    FlyingUIIcon* CoinIcon();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<FlyingUIIcon> _coinIcon;
};

}  // namespace game
