/*
 * Pairs each punch mode with its registered name; a new mode needs a pair here too.
 */
#include "game/hud/PunchMode.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ENUM(PunchMode, {{PunchMode::Icon, "Icon"},
                          {PunchMode::Label, "Label"},
                          {PunchMode::Both, "Both"},
                          {PunchMode::None, "None"}});

}  // namespace game
