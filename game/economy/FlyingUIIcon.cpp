/*
 * Plays the landing punch, ending one still running first so that two tweens do not drive the
 * scale together.
 */
#include "game/economy/FlyingUIIcon.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "game/presentation/TweenSugar.h"

namespace game {

void FlyingUIIcon::Awake() { _originalScale = GetTransform().LocalScale(); }

void FlyingUIIcon::Punch() {
    if (_punch.IsActive()) {
        _punch.Pause();
        _punch.Kill();
    }
    engine::Transform& icon = GetTransform();
    // A punch killed midway can leave the icon stretched, so its scale is restored before the next
    // one starts.
    icon.SetLocalScale(_originalScale);
    _punch = TweenSugar::PunchUI(icon);
}

RANKFIRE_COMPONENT(FlyingUIIcon) {}

}  // namespace game
