#pragma once
#include "game/frame/SmartScript.h"

namespace game {

// Marks the player's model, whose heading enemies compare with their own; one per level.
class PlayerModelMark final : public SmartScript {};

}  // namespace game
