/*
 * Registers the fields of the pool type asset for content, with `templateRef` stored under
 * "template".
 */
#include "game/pools/PoolType.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(PoolType) {
    t.Field("poolName", &PoolType::poolName)
        .Field("template", &PoolType::templateRef)
        .Field("size", &PoolType::size)
        .Field("lifetime", &PoolType::lifetime);
}

}  // namespace game
