/*
 * Each setter stores its field and then runs Refresh, which clamps the value and passes its
 * fraction of the range to the fill image, if there is one.
 */
#include "engine/ui/Slider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace engine {

float Slider::Value() const {
    // A range given upside down still holds its value between the two ends.
    return Mathf::Clamp(value, Mathf::Min(minValue, maxValue), Mathf::Max(minValue, maxValue));
}

void Slider::SetValue(float newValue) {
    value = newValue;
    Refresh();
}

void Slider::SetMinValue(float newMin) {
    minValue = newMin;
    Refresh();
}

void Slider::SetMaxValue(float newMax) {
    maxValue = newMax;
    Refresh();
}

float Slider::NormalizedValue() const {
    // The sign is kept for a reversed range: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    const float range = maxValue - minValue;
    return range == 0.0f ? 0.0f : Mathf::Clamp01((Value() - minValue) / range);
}

void Slider::Refresh() {
    // Written back, so widening a narrowed range does not restore the earlier value.
    value = Value();
    if (Image* fill = fillImage.Get()) fill->SetFillAmount(NormalizedValue());
}

RANKFIRE_COMPONENT(Slider) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("fillImage", &Slider::fillImage);
}

}  // namespace engine
