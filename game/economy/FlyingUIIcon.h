#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace game {

// The money icon the flying coins land on: it punches at every landing.
class FlyingUIIcon : public engine::Component {
public:
    void Awake() override;

    // From the scale recorded at Awake each time, so that landings in quick succession never grow the icon.
    void Punch();

private:
    engine::Tween _punch;
    engine::Vector3 _originalScale = engine::Vector3::one();
};

}  // namespace game
