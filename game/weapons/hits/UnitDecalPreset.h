#pragma once
#include "engine/content/Template.h"
#include "engine/core/Asset.h"

namespace game {

// The marks left on a unit's body by hits; only the default one is used.
class UnitDecalPreset : public engine::Asset {
public:
    engine::content::TemplateRef defaultDecal;
    engine::content::TemplateRef headShotDecal;
    engine::content::TemplateRef heavyDamageDecal;
};

}  // namespace game
