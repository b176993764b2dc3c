/*
 * Passes a random box point to Translate: an axis weight of 0 cancels the shift on that axis, a
 * weight of 2 doubles its reach.
 */
#include "game/toolkit/RandomSwiftApplier.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "game/toolkit/RandomBox.h"

namespace game {

void RandomSwiftApplier::Start() { GetTransform().Translate(RandomBoxPoint(_amplitude, _axes)); }

RANKFIRE_COMPONENT(RandomSwiftApplier) {
    t.Field("_amplitude", &RandomSwiftApplier::_amplitude).Field("_axes", &RandomSwiftApplier::_axes);
}

}  // namespace game
