/*
 * Turns the stored count of passed levels into the current level's number: 4 passed shows 5.
 */
#include "game/hud/LevelLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/facades/CommonLazyFacade.h"

namespace game {

std::string LevelLabel::GetText() {
    return std::to_string(engine::Required(CommonLazyFacade::Db()).PassedLevels.Value() + 1);
}

RANKFIRE_COMPONENT(LevelLabel) { t.Base<LabelBase>(); }

}  // namespace game
