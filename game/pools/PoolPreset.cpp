/*
 * Makes pool presets and their items loadable from content, and works out which pool an item
 * fills.
 */
#include "game/pools/PoolPreset.h"

#include "engine/content/TypeRegistry.h"

namespace game {

// Falls back to the name in the reference when the template or its prototype is missing.
std::string PoolItem::Tag() const {
    const engine::content::Template* t = templateRef.Get();
    const engine::SceneObject* prototype = t ? t->Prototype() : nullptr;
    return prototype ? prototype->GetName() : templateRef.name;
}

RANKFIRE_RECORD(PoolItem) {
    t.Field("name", &PoolItem::name).Field("template", &PoolItem::templateRef).Field("size", &PoolItem::size);
}
RANKFIRE_ASSET(PoolPreset) { t.Field("poolName", &PoolPreset::poolName).Field("poolItems", &PoolPreset::poolItems); }

}  // namespace game
