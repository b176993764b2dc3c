#include "game/rules/UnitTryPushWinStateOnKillPerformed.h"

#include "engine/content/TypeRegistry.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/Refs.h"
#include "game/rules/EnemiesCounter.h"

namespace game {

void UnitTryPushWinStateOnKillPerformed::OnEnable() {
    _onKill.Bind(*unitAttack, unitAttack->OnKillPerformed, this, [this] { TryPushWinState(); });
}

void UnitTryPushWinStateOnKillPerformed::OnDisable() { _onKill.Reset(); }

void UnitTryPushWinStateOnKillPerformed::TryPushWinState() {
    if (!Refs::Get<EnemiesCounter>()->EnemyUnits.empty()) return;
    // Silently refused when the level has already ended (a shot still under way after a loss).
    Refs::GetNotNull<GameStateMachine>()->PushSafely<WinState>();
}

RANKFIRE_COMPONENT(UnitTryPushWinStateOnKillPerformed) {
    t.Field("unitAttack", &UnitTryPushWinStateOnKillPerformed::unitAttack);
}

}  // namespace game
