#pragma once
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Asset.h"

namespace game {

struct PoolItem {
    PoolItem() = default;
    explicit PoolItem(engine::content::TemplateRef t) : templateRef(std::move(t)) {}

    // The template's name, which is the pool's name.
    std::string Tag() const;

    std::string name;                       // a label; the pool does not read it
    engine::content::TemplateRef templateRef;  // "template" in content
    int size = 0;                           // copies made when the preset is installed
};

// Pools to fill ahead of time when a scene starts.
class PoolPreset : public engine::Asset {
public:
    PoolPreset() { poolItems.reserve(256); }
    const std::string& GetName() const { return poolName; }

    std::string poolName;
    std::vector<PoolItem> poolItems;
};

}  // namespace game
