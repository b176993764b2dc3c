#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The HUD side of a unit's marker: an arrow for the screen's edge and a mark over the unit, one shown at a time.
class MarkerViewModel : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    bool offscreen = false;
    engine::Ref<engine::SceneObject> offscreenView;
    engine::Ref<engine::SceneObject> onscreenView;
};

}  // namespace game
