/*
 * Runs one tween per target graphic, towards the pressed colour and back. Awake builds two lists
 * parallel to targetGraphics, and Positive and Negative use one index for all three, so Awake must
 * come first and the targets must not grow afterwards.
 */
#include "game/hud/ColorUIAnim.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

void ColorUIAnim::Awake() {
    originalColors.clear();
    // An empty target still gets an entry, which keeps the indexes aligned.
    for (const auto& graphic : targetGraphics) originalColors.push_back(graphic ? graphic->color : engine::Color{});
    _tweens.assign(targetGraphics.size(), engine::Tween{});
}

engine::Color ColorUIAnim::PressedColor(engine::Color original) const {
    if (!isRelative) return to;
    // Added to the recorded colour, not the current one, so presses do not pile up: 0.2 with 0.3
    // gives 0.5 each time.
    return {original.r + to.r, original.g + to.g, original.b + to.b, original.a + to.a};
}

void ColorUIAnim::TweenTo(size_t index, engine::Color color) {
    engine::Graphic* graphic = targetGraphics[index].Get();
    if (graphic == nullptr) return;
    _tweens[index].Kill();
    _tweens[index] = isAlphaOnly ? engine::DOFade(*graphic, color.a, duration) : engine::DOColor(*graphic, color, duration);
}

void ColorUIAnim::Positive() {
    for (size_t i = 0; i < targetGraphics.size(); ++i) TweenTo(i, PressedColor(originalColors[i]));
}

void ColorUIAnim::Negative() {
    for (size_t i = 0; i < targetGraphics.size(); ++i) TweenTo(i, originalColors[i]);
}

RANKFIRE_COMPONENT(ColorUIAnim) {
    t.Base<UIAnim>()
        .Field("to", &ColorUIAnim::to)
        .Field("isAlphaOnly", &ColorUIAnim::isAlphaOnly)
        .Field("isRelative", &ColorUIAnim::isRelative)
        .Field("targetGraphics", &ColorUIAnim::targetGraphics);
}

}  // namespace game
