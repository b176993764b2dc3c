#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerTarget.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A coloured rectangle of the UI, optionally a picture tinted by the colour, optionally drawn only in part (a fill bar).
class Image : public Graphic, public IPointerTarget {
public:
    // Whether it catches the pointer (and hides what lies below it from the pointer).
    bool raycastTarget = true;
    // The part drawn, 0..1 from the left; values outside are drawn clamped.
    float fillAmount = 1.0f;
    // Pixels, the same at every corner; 0 is sharp. Drawn at most half the shorter side: a pill, or a circle.
    float cornerRadius = 0.0f;
    // The picture drawn, tinted by the colour; none (or one without data) draws the plain colour.
    Ref<Sprite> sprite;

    float FillAmount() const;
    void SetFillAmount(float amount);

    bool CatchesPointer() const override { return raycastTarget; }
};

}  // namespace engine
