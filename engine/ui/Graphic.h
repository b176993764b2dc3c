#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/IColorTarget.h"

namespace engine {

// Anything the UI draws with a colour: images and text labels. Its alpha is what fades (tweens, dimmed buttons);
// the canvas groups above it multiply into what is shown.
class Graphic : public Component, public IAlphaTarget, public IColorTarget {
public:
    Color color = Color::white();

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    Object& AlphaOwner() override { return *this; }
    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    Object& ColorOwner() override { return *this; }

    // The colour's alpha times the alpha of every enabled CanvasGroup on its object and its ancestors.
    float ShownAlpha() const;

protected:
    Graphic() = default;
};

}  // namespace engine
