#pragma once
#include "game/frame/SmartScript.h"

namespace game {

// On a unit's model: the two-hand mount.
class WeaponModelMark final : public SmartScript {};
// On a unit's model: the one-hand mount.
class WeaponHandPointMark final : public SmartScript {};

}  // namespace game
