#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/health/Health.h"

namespace game {

// A slider showing the points of a Health, its fill coloured by how much is left.
class HealthBar : public engine::Component {
public:
    engine::Ref<Health> targetHealth;
    // Read at the slider's fraction: 0 empty, 1 full.
    engine::Gradient gradient;
    engine::Ref<engine::Image> fill;
    // The slider on this object, taken when enabled.
    engine::Ref<engine::Slider> slider;

    void OnEnable() override;
    void OnDisable() override { _onPointsChanged.Reset(); }
    void Start() override { InitSlider(); }

    // Full, whatever the points are now.
    void InitSlider();
    void UpdateSlider();

private:
    engine::Subscription _onPointsChanged;
};

}  // namespace game
