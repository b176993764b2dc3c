#include "game/hud/FPSLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/persistence/QMath.h"

namespace game {

// Real time: a paused game (time scale 0) still draws its frames.
std::string FPSLabel::GetText() { return std::to_string(QMath::Round(1.0f / engine::Time::unscaledDeltaTime())); }

RANKFIRE_COMPONENT(FPSLabel) { t.Base<LabelBase>(); }

}  // namespace game
