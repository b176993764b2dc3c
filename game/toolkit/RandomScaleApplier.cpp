/*
 * Draws one factor and writes the local scale from it. A draw of 1.5 on an object scaled (2, 1, 1)
 * gives (3, 1.5, 1.5) when relative and (1.5, 1.5, 1.5) otherwise.
 */
#include "game/toolkit/RandomScaleApplier.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

void RandomScaleApplier::Start() {
    const float s = engine::Random::Range(_scaleRange.x, _scaleRange.y);
    engine::Transform& own = GetTransform();
    own.SetLocalScale((_isRelative ? own.LocalScale() : engine::Vector3::one()) * s);
}

RANKFIRE_COMPONENT(RandomScaleApplier) {
    t.Field("_scaleRange", &RandomScaleApplier::_scaleRange).Field("_isRelative", &RandomScaleApplier::_isRelative);
}

}  // namespace game
