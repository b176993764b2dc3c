#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;

// A bar showing a value between a minimum and a maximum through its fill image's fill amount. Display only:
// the game sets it, the pointer does not drag it.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // As content sets it; read Value(), which keeps it within the range.
    float value = 0.0f;
    Ref<Image> fillImage;

    void OnEnable() override { Refresh(); }

    float Value() const;
    // Kept within the range; the fill follows.
    void SetValue(float newValue);
    // The value stays within the new range.
    void SetMinValue(float newMin);
    void SetMaxValue(float newMax);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float NormalizedValue() const;

private:
    void Refresh();
};

}  // namespace engine
