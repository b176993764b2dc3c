#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// One dot of a DotView: shows its filled or its empty body, and punches the one it shows once it has settled.
class Dot : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _onBody;
    engine::Ref<engine::SceneObject> _offBody;
    float _timeSinceStart = 0.0f;  // game time when it started

    void Start() override;
    void SetIsFilled(bool filled);

private:
    // The first settings right after starting are the view catching up, not news worth a punch.
    static constexpr float kQuietSeconds = 0.1f;
};

}  // namespace game
