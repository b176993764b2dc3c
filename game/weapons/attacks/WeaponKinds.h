#pragma once
#include "game/weapons/attacks/WeaponOverlapAttack.h"
#include "game/weapons/attacks/WeaponProjectileAttack.h"
#include "game/weapons/attacks/WeaponQRayAttack.h"

namespace game {

// The weapon kinds a template carries as its attack; each takes its behaviour from its family.
class Knife final : public WeaponMeleeOverlap {};
class Pistol final : public WeaponFirearmsQRay {};
class SubmachineGun final : public WeaponFirearmsQRay {};
class Shotgun final : public WeaponFirearmsQRay {};
class AssaultRifle final : public WeaponFirearmsQRay {};
class SniperRifle final : public WeaponFirearmsQRay {};
class Flamethrower final : public WeaponFlamethrower {};
class RocketLauncher final : public WeaponProjectileAttackBaseBehaviour {};

}  // namespace game
