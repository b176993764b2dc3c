/*
 * Tweens the corner radius of the target images between the pressed value and the one recorded in
 * Awake, skipping empty targets.
 */
#include "game/hud/RoundnessUIAnim.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

void RoundnessUIAnim::Awake() {
    // The first target speaks for all: Negative brings each image to this radius, or to 0 when
    // there was no first target.
    if (!targets.empty() && targets[0]) originalRadius.fill(targets[0]->cornerRadius);
}

void RoundnessUIAnim::Animate(float endValue) {
    for (const auto& target : targets) {
        engine::Image* image = target.Get();
        if (image == nullptr) continue;
        engine::DOValue(image->cornerRadius, endValue, duration, [image](float radius) { image->cornerRadius = radius; })
            .SetTarget(*image);
    }
}

RANKFIRE_COMPONENT(RoundnessUIAnim) {
    t.Base<UIAnim>().Field("to", &RoundnessUIAnim::to).Field("targets", &RoundnessUIAnim::targets);
}

}  // namespace game
