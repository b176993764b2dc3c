/*
 * Stamps a static with the engine time on waking; where a Level is found, the earlier stamp is
 * left alone.
 */
#include "game/economy/PlayTimeCounter.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/levels/Level.h"

namespace game {

void PlayTimeCounter::Awake() {
    if (Find<Level>() == nullptr) TimeSinceAppLoad = engine::Time::time();
}

RANKFIRE_COMPONENT(PlayTimeCounter) {}

}  // namespace game
