#pragma once
#include <cstdint>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "game/units/UnitDamageable.h"

namespace game {

// Pops the damage of every hit over the unit: a message from the global pool rises, shrinks and fades, and
// goes back to the pool.
class UnitHitMessages : public engine::Component {
public:
    // How long the text takes to fade out, whatever the shrink takes.
    static constexpr float FadeDuration = 0.3f;

    engine::Ref<UnitDamageable> unitDamageable;
    // A template with a HitMessage on its root.
    engine::content::TemplateRef hitMessagePrefab;
    engine::Vector3 positionOffset{0.0f, 1.0f, 0.0f};
    float endPositionOffsetY = 0.3f;
    float scaleDuration = 0.3f;
    float moveDuration = 0.3f;
    float delayUntilZeroScale = 0.2f;
    // Added to delayUntilZeroScale: how long a message lives.
    float despawnDelay = 1.0f;

    void OnEnable() override;
    void OnDisable() override { _onDamageApplied.Reset(); }

    // One message's life, in game time; it runs on by itself even if this unit goes away.
    engine::Task CreateHitMessage(int32_t damage);
    engine::Tween AnimateMove(engine::Transform& message) const;
    engine::Tween AnimateScale(engine::Transform& message) const;
    engine::Tween AnimateFade(engine::TextLabel& text) const;

private:
    engine::Subscription _onDamageApplied;
};

}  // namespace game
