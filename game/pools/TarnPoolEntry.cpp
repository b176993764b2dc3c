/*
 * Installs the preset's pools when the object wakes, or nothing without a preset, and clears the
 * whole registry when it is destroyed.
 */
#include "game/pools/TarnPoolEntry.h"

#include "engine/content/TypeRegistry.h"
#include "game/pools/TarnPool.h"

namespace game {

void TarnPoolEntry::Awake() {
    if (PoolPreset* preset = poolPreset.Get()) TarnPool::InstallPoolItems(*preset);
}

void TarnPoolEntry::OnDestroy() { TarnPool::Reset(); }

RANKFIRE_COMPONENT(TarnPoolEntry) { t.Field("poolPreset", &TarnPoolEntry::poolPreset); }

}  // namespace game
