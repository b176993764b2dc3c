/*
 * Styles one slot of the location bar, with the colour and the scale taken from the gameplay
 * settings at each call.
 */
#include "game/hud/LocationIndicatorPoint.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/GameplaySettings.h"

namespace game {

void LocationIndicatorPoint::SetLabelNumber(int n) {
    if (engine::TextLabel* label = GetSceneObject().GetComponentInChildren<engine::TextLabel>())
        label->SetText(std::to_string(n));
}

void LocationIndicatorPoint::Fill() {
    // Looked up on the object itself only and required, unlike the label, which may be absent.
    engine::Image* image = GetSceneObject().GetComponent<engine::Image>();
    if (image == nullptr)
        throw engine::NullReferenceError("LocationIndicatorPoint on \"" + GetName() + "\" has no image to fill.");
    image->color = GameplaySettings::Require().filledLocationIndicatorColor;
}

void LocationIndicatorPoint::DisplayAsCurrentLevelIndicator(int levels) {
    SetLabelNumber(levels);
    // Multiplies the scale the point already has, so calls add up: with a setting of 1.5, a scale
    // of 1 becomes 1.5, then 2.25.
    GetTransform().SetLocalScale(GetTransform().LocalScale() * GameplaySettings::Require().currentLevelIndicatorScale);
}

RANKFIRE_COMPONENT(LocationIndicatorPoint) {}

}  // namespace game
