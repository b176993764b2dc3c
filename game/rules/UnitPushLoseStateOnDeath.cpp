#include "game/rules/UnitPushLoseStateOnDeath.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"

namespace game {

void UnitPushLoseStateOnDeath::OnEnable() {
    _onDeath.Bind(*unitDeath, unitDeath->OnDeath, this, [this] { PushLoseState(); });
}

void UnitPushLoseStateOnDeath::OnDisable() { _onDeath.Reset(); }

void UnitPushLoseStateOnDeath::PushLoseState() {
    engine::Required(StateMachine(), "no GameStateMachine to lose the level in for " + GetName()).Push<LoseState>();
}

RANKFIRE_COMPONENT(UnitPushLoseStateOnDeath) { t.Field("unitDeath", &UnitPushLoseStateOnDeath::unitDeath); }

}  // namespace game
