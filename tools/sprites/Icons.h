#pragma once
#include "tools/sprites/Picture.h"

namespace sprites {

// The side of every icon, in pixels.
constexpr int kIconSide = 128;

// The skins seen from the front, in the shop's order.
Picture SkinIconGuy();
Picture SkinIconNinja();
Picture SkinIconRobot();
Picture SkinIconKnight();
Picture SkinIconAlien();
Picture SkinIconGold();
// White, for the image's colour to tint.
Picture LockIcon();
Picture NextLocationIcon();
// The locations, in their order: the plaza's fountain, the road's warning sign, the yard's shed.
Picture LocationIconPlaza();
Picture LocationIconRoad();
Picture LocationIconYard();

}  // namespace sprites
