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

}  // namespace sprites
