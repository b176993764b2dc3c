/*
 * Registers the marker's rect, its offscreen flag and its two views; the component holds data and
 * has no logic of its own.
 */
#include "game/hud/MarkerViewModel.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(MarkerViewModel) {
    t.Field("rectTransform", &MarkerViewModel::rectTransform)
        .Field("offscreen", &MarkerViewModel::offscreen)
        .Field("offscreenView", &MarkerViewModel::offscreenView)
        .Field("onscreenView", &MarkerViewModel::onscreenView);
}

}  // namespace game
