/*
 * Passes a random box point to Rotate as angles: amplitude 10 with axes (0, 1, 0) gives a turn
 * about y alone, between -10 and 10 degrees.
 */
#include "game/toolkit/RandomRotationApplier.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "game/toolkit/RandomBox.h"

namespace game {

void RandomRotationApplier::Start() { GetTransform().Rotate(RandomBoxPoint(_amplitude, _axes)); }

RANKFIRE_COMPONENT(RandomRotationApplier) {
    t.Field("_amplitude", &RandomRotationApplier::_amplitude).Field("_axes", &RandomRotationApplier::_axes);
}

}  // namespace game
