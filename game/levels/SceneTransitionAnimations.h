#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/frame/SmartScript.h"

namespace game {

// Switches the fade object on when the level starts to be left; the object animates itself once on.
class SceneTransitionAnimations : public SmartScript {
public:
    // Set per scene; may be absent.
    engine::Ref<engine::SceneObject> _fadeOut;

    void Start() override;
    // After veryFirstNextLevelLoadDelay seconds of real time, unless the object is gone by then.
    void FadeOut();
};

}  // namespace game
