/*
 * Registers the ammunition preset's fields by name, so that content can fill them.
 */
#include "game/weapons/AmmoPreset.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(AmmoPreset) {
    t.Field("type", &AmmoPreset::type).Field("maxAmmo", &AmmoPreset::maxAmmo).Field("defaultAmmo", &AmmoPreset::defaultAmmo);
}

}  // namespace game
