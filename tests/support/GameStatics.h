#pragma once
// The game's process-wide state that outlives a world: reset before and after every test that makes one.
#include "game/frame/AllocationComponents.h"
#include "game/frame/Refs.h"
#include "game/frame/TarnCacheCore.h"
#include "game/persistence/ComfortSettingsInForce.h"
#include "game/persistence/QMath.h"
#include "game/pools/TarnPool.h"

namespace support {

inline void ResetGameStatics() {
    game::TarnCacheCore::Reset();
    game::Refs::Reset();
    game::AllocationComponents::Reset();
    game::TarnPool::Reset();
    game::QMath::FixSeed(std::nullopt);
    game::ComfortSettingsInForce::Reset();
}

}  // namespace support
