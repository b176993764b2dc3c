/*
 * Maps the passed-level count to one child of this object and leaves just that child active.
 */
#include "game/levels/LocationLayouts.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Required.h"
#include "engine/core/SceneObject.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/GameplaySettings.h"
#include "game/hud/NextLocationProgressBar.h"

namespace game {

void LocationLayouts::Awake() {
    engine::SceneObject& own = GetSceneObject();
    // LayoutIndex subtracts 1 from the child count, which would wrap round to a huge index at
    // zero, so an object without children stops here first.
    if (own.ChildCount() == 0)
        throw engine::Failure("LocationLayouts on \"" + GetName() + "\" has no layouts among its children.");
    const int passed = engine::Required(CommonLazyFacade::Db()).PassedLevels.Value();
    const std::size_t chosen =
        LayoutIndex(passed, GameplaySettings::Require().levelsCountToSwitchLocation, own.ChildCount());
    for (std::size_t i = 0; i < own.ChildCount(); ++i) own.GetChild(i).SetActive(i == chosen);
}

std::size_t LocationLayouts::LayoutIndex(int passedLevels, int levelsPerLocation, std::size_t layoutCount) {
    const int slot = NextLocationProgressBar::CurrentSlot(passedLevels, levelsPerLocation);
    // Slots count from 1 and children from 0: with 3 layouts, slot 2 gives child 1, while slot 5
    // would give 4 and is held at 2.
    return std::min(static_cast<std::size_t>(slot - 1), layoutCount - 1);
}

RANKFIRE_COMPONENT(LocationLayouts) {}

}  // namespace game
