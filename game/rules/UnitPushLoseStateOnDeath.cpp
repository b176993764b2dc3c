#include "game/rules/UnitPushLoseStateOnDeath.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"

namespace game {

void UnitPushLoseStateOnDeath::OnEnable() {
    _onDeath.Bind(*unitDeath, unitDeath->OnDeath, this, [this] { PushLoseState(); });
}

void UnitPushLoseStateOnDeath::OnDisable() { _onDeath.Reset(); }

void UnitPushLoseStateOnDeath::PushLoseState() {
    GameStateMachine& machine = engine::Required(StateMachine(), "no GameStateMachine to lose the level in for " + GetName());
    // A shot under way at the last kill may still kill the player: a decided level stays decided.
    if (machine.WasAny<WinState, LoseState>()) return;
    machine.Push<LoseState>();
}

RANKFIRE_COMPONENT(UnitPushLoseStateOnDeath) { t.Field("unitDeath", &UnitPushLoseStateOnDeath::unitDeath); }

}  // namespace game
