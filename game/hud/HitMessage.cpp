/*
 * Brings a pooled hit message back to its starting look.
 */
#include "game/hud/HitMessage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace game {

void HitMessage::ResetForReuse() {
    engine::TweenManager& tweens = engine::World::Current().Tweens();
    engine::Transform& message = GetTransform();
    engine::TextLabel& text = *MessageText;
    // Both kills come before the resets, since a tween still running could overwrite the restored
    // scale or alpha. The transform and the text are separate tween targets.
    tweens.Kill(message);
    tweens.Kill(text);
    message.SetLocalScale(engine::Vector3::one());
    text.SetAlpha(1.0f);
}

RANKFIRE_COMPONENT(HitMessage) {
    t.Field("MessageText", &HitMessage::MessageText).Field("ValueContainer", &HitMessage::ValueContainer);
}

}  // namespace game
