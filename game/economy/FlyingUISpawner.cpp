/*
 * Launches pooled coin icons and schedules the money for a batch. The counted Spawn sends each
 * coin through the single one, which checks its needs, takes a copy from the pool, places it near
 * the start point, starts a scale and a move tween and hands both to the coin's
 * FlyingUIPoolMember. The batch money does not wait for the flights, and what a coin pays on
 * landing comes on top of it.
 */
#include "game/economy/FlyingUISpawner.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Random.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/economy/FlyingUIPoolMember.h"
#include "game/economy/MoneySugar.h"
#include "game/frame/CoreSettings.h"
#include "game/persistence/QMath.h"

namespace game {

void FlyingUISpawner::Spawn(engine::Vector3 from, int32_t count, bool isPositionUI, FlyingUISpawnSettings* settings) {
    // No coins, no money: a count below 0 would otherwise take money away.
    if (count <= 0) return;
    // Three coins bring 3 money from the delayed call below; with needMoneyChange set and
    // moneyAddPerEach at 2, their landings add another 6. If a coin fails to spawn, the exception
    // leaves before the batch money is scheduled.
    for (int32_t i = 0; i < count; ++i) Spawn(from, isPositionUI, settings);
    // In real time, so that the money lands while the game stands still.
    engine::DelayedCall(CoreSettings::Require().flyingUISettings.updateMoneyDbDelay,
                        [count] { MoneySugar::Add(static_cast<float>(count)); });
}

void FlyingUISpawner::Spawn(engine::Vector3 from, bool isPositionUI, FlyingUISpawnSettings* settings) {
    // Everything the flight needs is checked before a coin is taken, so a failure leaves none stranded.
    FlyingUISpawnSettings& kind =
        settings != nullptr ? *settings
                            : engine::Required(_defaultSpawnSettings.Get(),
                                               "The coin spawner \"" + GetName() + "\" has no _defaultSpawnSettings");
    Pool& pool = engine::Required(_flyingUIPool.Get(), "The coin spawner \"" + GetName() + "\" has no _flyingUIPool");
    FlyingUIIcon* icon = CoinIcon();
    // A rain coin has no target, so it can do without the icon.
    if (icon == nullptr && !kind.isRainAnimation)
        throw engine::NullReferenceError("The coin spawner \"" + GetName() + "\" found no FlyingUIIcon to fly to");
    const FlyingUISettings& flight = CoreSettings::Require().flyingUISettings;
    // A screen point is used as it is, without its z. The conversion of a world point throws when
    // there is no camera, so it too comes before the coin is taken.
    const engine::Vector2 point = isPositionUI ? engine::Vector2{from.x, from.y} : WorldToScreen(from);

    engine::SceneObject& coin = pool.Spawn(pool.GetTransform().Position());
    FlyingUIPoolMember* member = coin.GetComponent<FlyingUIPoolMember>();
    if (member == nullptr) {
        // The copy is handed back before the throw, because the caller never gets a reference to
        // it.
        pool.HideEffect(*coin.GetComponent<PoolMember>());
        throw engine::Failure("The coin pool \"" + pool.GetName() + "\" hands out copies without a FlyingUIPoolMember");
    }

    // Drawn in this order: the offsets on x and on y, each a distance and then its sign.
    const float dx = engine::Random::Range(kind.amplitude.x, kind.amplitude.y) * static_cast<float>(QMath::RandomSign());
    // With an amplitude of 20 to 60, a distance of 35 and a sign of -1 give -35, so a coin starts
    // at least 20 pixels away on each axis, on either side.
    const float dy = engine::Random::Range(kind.amplitude.x, kind.amplitude.y) * static_cast<float>(QMath::RandomSign());
    // The coin must stand at its start before the tweens are made, since they move it from there.
    // A point at x 100 with a swift of 10 and a dx of -35 puts it at 75.
    engine::PlaceAtScreenPoint(coin, {point.x + kind.swift.x + dx, point.y + kind.swift.y + dy});
    engine::Transform& transform = coin.GetTransform();
    transform.SetLocalScale(engine::Vector3::one() * flight.startScale);

    const float duration = flight.animationsDuration;
    const engine::Tween scale = engine::DOScale(transform, flight.endScale, duration).SetEase(flight.animationEase);
    // Rain moves relative to the start: a draw of 60 adds 60 to the local y and leaves x alone.
    // Other coins get an absolute target, the icon's screen point converted to the coin's local
    // coordinates, because the two may have different parents; the check above guarantees the icon
    // on that branch.
    const engine::Tween move =
        kind.isRainAnimation
            ? engine::DOLocalMove(transform,
                                  {0.0f, engine::Random::Range(flight.rainAmplitude.x, flight.rainAmplitude.y), 0.0f},
                                  duration)
                  .SetRelative()
            : engine::DOLocalMove(transform,
                                  engine::LocalPositionAt(coin, engine::ScreenPointOf(icon->GetSceneObject())),
                                  duration);
    move.SetEase(flight.animationEase);
    member->OnStartMove(scale, move, duration, icon, kind);
}

engine::Camera* FlyingUISpawner::SceneCamera() {
    // A search that finds nothing is repeated at the next call, so a camera that appears later is
    // picked up.
    if (!_camera) _camera = engine::World::Current().FindObjectOfType<engine::Camera>();
    return _camera.Get();
}

FlyingUIIcon* FlyingUISpawner::CoinIcon() {
    // While the scene has no icon, each rain coin searches for it again.
    if (!_coinIcon) _coinIcon = engine::World::Current().FindObjectOfType<FlyingUIIcon>();
    return _coinIcon.Get();
}

engine::Vector2 FlyingUISpawner::WorldToScreen(engine::Vector3 world) {
    const engine::Camera& camera = engine::Required(
        SceneCamera(), "The coin spawner \"" + GetName() + "\" found no camera to see a world position through");
    // The screen size is read at each call, so the projection follows a resize.
    const engine::Vector3 projected = camera.WorldToScreenPoint(world, engine::Screen::FullRect().size());
    return {projected.x, projected.y};
}

RANKFIRE_COMPONENT(FlyingUISpawner) {
    t.Field("_flyingUIPool", &FlyingUISpawner::_flyingUIPool)
        .Field("_defaultSpawnSettings", &FlyingUISpawner::_defaultSpawnSettings);
}

}  // namespace game
