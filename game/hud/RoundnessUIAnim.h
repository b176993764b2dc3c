#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/hud/UIAnim.h"

namespace game {

// Rounds the corners of rounded images while the button is pressed or hovered, and back afterwards.
class RoundnessUIAnim : public UIAnim {
public:
    float to = 12.0f;  // pixels
    std::vector<engine::Ref<engine::Image>> targets;
    // The four corner radii of the first target, recorded when the component wakes up. The images round every
    // corner alike, so all four are the same.
    std::array<float, 4> originalRadius{};

    void Awake() override;
    void Positive() override { Animate(to); }
    void Negative() override { Animate(originalRadius[0]); }

    // Each target's radius from where it is now to endValue over duration.
    void Animate(float endValue);
};

}  // namespace game
