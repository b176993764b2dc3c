/*
 * Ties a slider and its fill colour to a Health. Enabling finds the slider, which InitSlider needs
 * at start, and each change event then redraws through UpdateSlider.
 */
#include "game/hud/HealthBar.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void HealthBar::OnEnable() {
    slider = GetSceneObject().GetComponent<engine::Slider>();
    _onPointsChanged.Bind(*targetHealth, targetHealth->PointsChanged, this, [this] { UpdateSlider(); });
}

void HealthBar::InitSlider() {
    const float maxPoints = targetHealth->MaxPoints();
    slider->SetMaxValue(maxPoints);
    slider->SetValue(maxPoints);
    fill->color = gradient.Evaluate(1.0f);
}

void HealthBar::UpdateSlider() {
    slider->SetMaxValue(targetHealth->MaxPoints());
    slider->SetValue(targetHealth->CurrentPoints());
    // Read after both setters, as the fraction depends on maximum and value: 30 of 120 points
    // takes the colour at 0.25.
    fill->color = gradient.Evaluate(slider->NormalizedValue());
}

RANKFIRE_COMPONENT(HealthBar) {
    t.Field("targetHealth", &HealthBar::targetHealth).Field("gradient", &HealthBar::gradient).Field("fill", &HealthBar::fill);
}

}  // namespace game
