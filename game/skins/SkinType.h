#pragma once
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace game {

// One skin of the shop: its identity in the unlock table and the selection, its price, its picture and the
// player model it puts on.
class SkinType : public engine::Asset {
public:
    std::string skinName;
    int cost = 0;  // money
    engine::Ref<engine::Sprite> skinIcon;
    engine::content::TemplateRef playerModelPrefab;
};

}  // namespace game
