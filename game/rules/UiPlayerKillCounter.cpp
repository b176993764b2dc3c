/*
 * Counts kills and writes the running total to the HUD's value container, which starts at 0 on
 * Awake.
 */
#include "game/rules/UiPlayerKillCounter.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void UiPlayerKillCounter::Awake() { valueContainer->SetValue(0.0f, false); }

void UiPlayerKillCounter::RegisterKill() {
    ++_playerKills;
    // The total stays an integer and becomes a float just for display.
    valueContainer->SetValue(static_cast<float>(_playerKills), false);
}

RANKFIRE_COMPONENT(UiPlayerKillCounter) { t.Field("valueContainer", &UiPlayerKillCounter::valueContainer); }

}  // namespace game
