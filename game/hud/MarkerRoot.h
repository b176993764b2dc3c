#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Where the markers' views hang in the HUD canvas; one per scene, found through the registry.
class MarkerRoot : public engine::Component {
public:
    engine::Ref<engine::RectTransform> Parent;
};

}  // namespace game
