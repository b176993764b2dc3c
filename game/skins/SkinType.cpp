/*
 * Registers the skin asset type and the names of its four fields with the type registry.
 */
#include "game/skins/SkinType.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(SkinType) {
    t.Field("skinName", &SkinType::skinName)
        .Field("cost", &SkinType::cost)
        .Field("skinIcon", &SkinType::skinIcon)
        .Field("playerModelPrefab", &SkinType::playerModelPrefab);
}

}  // namespace game
