#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/hud/UIAnim.h"

namespace game {

// Tints (or fades) UI graphics while the button is pressed or hovered, and brings back the colours they had
// when the component woke up.
class ColorUIAnim : public UIAnim {
public:
    engine::Color to{0.0f, 0.0f, 0.0f, 0.7f};
    bool isAlphaOnly = false;
    // `to` is added to each recorded colour instead of replacing it.
    bool isRelative = false;
    std::vector<engine::Ref<engine::Graphic>> targetGraphics;
    // One per target graphic, recorded when the component wakes up.
    std::vector<engine::Color> originalColors;

    void Awake() override;
    void Positive() override;
    void Negative() override;

private:
    engine::Color PressedColor(engine::Color original) const;
    // Replaces the tween each graphic had, so a quick release does not fight the press still running.
    void TweenTo(size_t index, engine::Color color);

    std::vector<engine::Tween> _tweens;
};

}  // namespace game
