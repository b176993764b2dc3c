#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks an object as a place where units come into the level; carries nothing.
class UnitSpawnMarker final : public engine::Component {};

}  // namespace game
