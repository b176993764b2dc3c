/*
 * Registers the eight concrete attack kinds, each with the family it derives from. The bases
 * mirror the class declarations: five firearms share WeaponFirearmsQRay, and the other three have
 * a family each.
 */
#include "game/weapons/attacks/WeaponKinds.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(Knife) { t.Base<WeaponMeleeOverlap>(); }
RANKFIRE_COMPONENT(Pistol) { t.Base<WeaponFirearmsQRay>(); }
RANKFIRE_COMPONENT(SubmachineGun) { t.Base<WeaponFirearmsQRay>(); }
RANKFIRE_COMPONENT(Shotgun) { t.Base<WeaponFirearmsQRay>(); }
RANKFIRE_COMPONENT(AssaultRifle) { t.Base<WeaponFirearmsQRay>(); }
RANKFIRE_COMPONENT(SniperRifle) { t.Base<WeaponFirearmsQRay>(); }
RANKFIRE_COMPONENT(Flamethrower) { t.Base<WeaponFlamethrower>(); }
RANKFIRE_COMPONENT(RocketLauncher) { t.Base<WeaponProjectileAttackBaseBehaviour>(); }

}  // namespace game
