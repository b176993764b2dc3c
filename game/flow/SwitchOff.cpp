/*
 * Registers the component and the names of its moments. A win reaches DisableIf twice, as Win and
 * then as GameFinish, and _on selects which one counts.
 */
#include "game/flow/SwitchOff.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ENUM(SwitchOff::GameState, {{SwitchOff::GameState::Running, "Running"},
                                     {SwitchOff::GameState::Win, "Win"},
                                     {SwitchOff::GameState::Lose, "Lose"},
                                     {SwitchOff::GameState::GameFinish, "GameFinish"}});
RANKFIRE_COMPONENT(SwitchOff) { t.Field("_on", &SwitchOff::_on); }

}  // namespace game
