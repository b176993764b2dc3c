#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks an object that spawns enemies; carries nothing.
class EnemySpawnerMark final : public engine::Component {};

}  // namespace game
