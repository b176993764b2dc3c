/*
 * Takes a system out of all dispatcher lists when its engine links are released.
 */
#include "game/frame/TarnCache.h"

#include "game/frame/TarnCacheCore.h"

namespace game {

void TarnCache::ReleaseEngineLinks() { TarnCacheCore::RemoveSystemEverywhere(this); }

}  // namespace game
