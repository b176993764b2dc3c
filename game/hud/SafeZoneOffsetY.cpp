#include "game/hud/SafeZoneOffsetY.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/facades/SettingsFacade.h"

namespace game {

void SafeZoneOffsetY::Start() {
    if (engine::Screen::SafeArea().height() >= static_cast<float>(engine::Screen::Height())) return;
    const float offset = static_cast<float>(engine::Required(SettingsFacade::CoreData()).safeZoneOffset);
    // A canvas lays its rects out from their anchored positions (pixels, y up), not from their transforms.
    if (auto* rect = GetSceneObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y += offset;
    else
        GetTransform().Translate({0.0f, offset, 0.0f});
}

RANKFIRE_COMPONENT(SafeZoneOffsetY) {}

}  // namespace game
