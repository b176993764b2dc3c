/*
 * Forwards each kill reported by the attack to the HUD's kill counter while the component is
 * enabled. OnEnable binds the subscription and OnDisable drops it.
 */
#include "game/rules/UiPlayerRegisterKill.h"

#include "engine/content/TypeRegistry.h"
#include "game/frame/Refs.h"

namespace game {

void UiPlayerRegisterKill::OnEnable() {
    _onKill.Bind(*unitAttack, unitAttack->OnKillPerformed, this, [this] { RegisterKill(); });
}

void UiPlayerRegisterKill::OnDisable() { _onKill.Reset(); }

void UiPlayerRegisterKill::RegisterKill() { UiPlayerKillCounter().RegisterKill(); }

// Inside this class the method hides the counter class of the same name, hence the game:: prefix
// on the type.
game::UiPlayerKillCounter& UiPlayerRegisterKill::UiPlayerKillCounter() {
    if (!_uiPlayerKillCounter) _uiPlayerKillCounter = Refs::Get<game::UiPlayerKillCounter>();
    return *_uiPlayerKillCounter;
}

RANKFIRE_COMPONENT(UiPlayerRegisterKill) { t.Field("unitAttack", &UiPlayerRegisterKill::unitAttack); }

}  // namespace game
