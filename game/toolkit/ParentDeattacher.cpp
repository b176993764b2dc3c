/*
 * Sets a null parent once, at start, which makes the object a scene root.
 */
#include "game/toolkit/ParentDeattacher.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace game {

void ParentDeattacher::Start() { GetTransform().SetParent(nullptr, true); }

RANKFIRE_COMPONENT(ParentDeattacher) {}

}  // namespace game
