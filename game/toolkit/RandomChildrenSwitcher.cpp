/*
 * Switches the children off first, then draws an index, switches that child on and keeps a
 * reference to it for ActiveObject().
 */
#include "game/toolkit/RandomChildrenSwitcher.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "game/toolkit/RandomIndex.h"

namespace game {

void RandomChildrenSwitcher::Start() {
    engine::SceneObject& own = GetSceneObject();
    const std::size_t count = own.ChildCount();
    for (std::size_t i = 0; i < count; ++i) own.GetChild(i).SetActive(false);
    // RandomIndex needs a count above 0: with no children it would draw between 0 and -1.
    if (count == 0) throw engine::Failure("You trying to get random element from null or empty list!");
    engine::SceneObject& chosen = own.GetChild(RandomIndex(count));
    chosen.SetActive(true);
    _activeObject = &chosen;
}

RANKFIRE_COMPONENT(RandomChildrenSwitcher) {}

}  // namespace game
