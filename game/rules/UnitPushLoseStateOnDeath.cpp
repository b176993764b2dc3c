#include "game/rules/UnitPushLoseStateOnDeath.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"

namespace game {

void UnitPushLoseStateOnDeath::OnEnable() {
    _onDeath.Bind(*unitDeath, unitDeath->OnDeath, this, [this] { PushLoseState(); });
}

void UnitPushLoseStateOnDeath::OnDisable() { _onDeath.Reset(); }

void UnitPushLoseStateOnDeath::PushLoseState() {
    GameStateMachine* machine = StateMachine();
    if (machine == nullptr) throw engine::NullReferenceError("no GameStateMachine to lose the level in for " + GetName());
    machine->Push<LoseState>();
}

RANKFIRE_COMPONENT(UnitPushLoseStateOnDeath) { t.Field("unitDeath", &UnitPushLoseStateOnDeath::unitDeath); }

}  // namespace game
