/*
 * Each applied hit starts its own CreateHitMessage task, so several messages can be in flight at
 * once. The task spawns a pooled message, writes the damage into it and starts three tweens side
 * by side. It then books the despawn, waits out the same lifetime and resets the message.
 * Everything it needs from this component is read before that wait.
 */
#include "game/hud/UnitHitMessages.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Random.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/hud/HitMessage.h"
#include "game/pools/TarnPool.h"
#include "game/units/Unit.h"

namespace game {

void UnitHitMessages::OnEnable() {
    _onDamageApplied.Bind(*unitDamageable, unitDamageable->OnDamageApplied, this,
                          [this](int32_t damage) { engine::TaskScheduler::Run(CreateHitMessage(damage)); });
}

engine::Task UnitHitMessages::CreateHitMessage(int32_t damage) {
    const engine::SceneObject& prototype = hitMessagePrefab.RequirePrototype("hit message");
    if (prototype.GetComponent<HitMessage>() == nullptr)
        throw engine::Failure("the hit message template \"" + hitMessagePrefab.name + "\" has no HitMessage on its root");

    // Scattered a little, so that hits landing together do not cover one another.
    const engine::Vector3 scatter = engine::Random::InsideUnitSphere() / 3.0f;
    const engine::Vector3 origin = unitDamageable->GetUnit()->cachedTransform->Position();
    engine::SceneObject& spawned =
        TarnPool::Spawn(prototype, origin + engine::Vector3::up() + scatter, engine::Quaternion::identity(), true);
    engine::Transform& transform = spawned.GetTransform();
    // Must come before AnimateMove, which works out its end point from the position at the moment
    // of the call.
    transform.Translate(positionOffset);

    HitMessage& message = *spawned.GetComponent<HitMessage>();
    message.ValueContainer->SetValue(static_cast<float>(damage), false);
    AnimateMove(transform);
    AnimateScale(transform);
    AnimateFade(*message.MessageText);

    // With the defaults 1.0 + 0.2 = 1.2 seconds, well after the shrink and the fade have both
    // ended at 0.2 + 0.3 = 0.5.
    const float lifetime = despawnDelay + delayUntilZeroScale;
    TarnPool::Despawn(spawned, lifetime, true);
    // A Ref instead of the plain reference, because the message may be destroyed during the wait;
    // the reset is then skipped.
    const engine::Ref<HitMessage> alive(&message);
    co_await engine::Seconds{lifetime};
    if (HitMessage* reused = alive.Get()) reused->ResetForReuse();
}

engine::Tween UnitHitMessages::AnimateMove(engine::Transform& message) const {
    return engine::DOMove(message, message.Position() + engine::Vector3{0.0f, endPositionOffsetY, 0.0f}, moveDuration)
        .SetEase(engine::Ease::OutCirc);
}

engine::Tween UnitHitMessages::AnimateScale(engine::Transform& message) const {
    return engine::DOScale(message, engine::Vector3::zero(), scaleDuration).SetDelay(delayUntilZeroScale);
}

// Shares the shrink's delay, so both start together; they also end together only while
// scaleDuration equals FadeDuration.
engine::Tween UnitHitMessages::AnimateFade(engine::TextLabel& text) const {
    return engine::DOFade(text, 0.0f, FadeDuration).SetDelay(delayUntilZeroScale);
}

RANKFIRE_COMPONENT(UnitHitMessages) {
    t.Field("unitDamageable", &UnitHitMessages::unitDamageable)
        .Field("hitMessagePrefab", &UnitHitMessages::hitMessagePrefab)
        .Field("positionOffset", &UnitHitMessages::positionOffset)
        .Field("endPositionOffsetY", &UnitHitMessages::endPositionOffsetY)
        .Field("scaleDuration", &UnitHitMessages::scaleDuration)
        .Field("moveDuration", &UnitHitMessages::moveDuration)
        .Field("delayUntilZeroScale", &UnitHitMessages::delayUntilZeroScale)
        .Field("despawnDelay", &UnitHitMessages::despawnDelay);
}

}  // namespace game
