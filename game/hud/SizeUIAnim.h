#pragma once
#include "engine/tween/Tween.h"
#include "game/hud/UIAnim.h"

namespace game {

// Scales the button's object to `to` while pressed or hovered and to `from` afterwards.
class SizeUIAnim : public UIAnim {
public:
    float from = 1.0f;
    float to = 0.9f;
    // The scales are added to the scale the object has when each tween starts.
    bool _isRelative = false;

    void Positive() override { ScaleTo(to); }
    void Negative() override { ScaleTo(from); }

private:
    void ScaleTo(float scale);

    engine::Tween _tween;
};

}  // namespace game
