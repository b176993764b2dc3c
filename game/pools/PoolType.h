#pragma once
#include <cstdint>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Asset.h"

namespace game {

// One short effect served by an effect pool: what to copy, how many copies to make up front and how long a
// spawned copy stays out.
class PoolType : public engine::Asset {
public:
    std::string poolName;                    // the name of the pool's scene object
    engine::content::TemplateRef templateRef;  // "template" in content: a template carrying a PoolMember
    int32_t size = 0;                        // copies made when the pool is created
    int32_t lifetime = 0;                    // seconds of game time a spawned copy stays out
};

}  // namespace game
