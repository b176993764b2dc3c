#pragma once
// The game's sound effects, each made from its own numbers below.
#include "tools/sounds/Synth.h"

namespace sounds {

Samples PistolShot();
Samples SubmachineGunShot();
Samples AssaultRifleShot();
Samples ShotgunShot();
Samples SniperRifleShot();
Samples KnifeSwish();
Samples FlamethrowerLoop();
Samples RocketLaunch();
Samples RocketExplosion();
Samples UnitHit();
Samples EnemyDeath();
Samples PlayerHurt();
Samples UnitSpawn();
Samples WeaponEvolve();
Samples WinStinger();
Samples LoseStinger();
Samples UiClick();

}  // namespace sounds
