#include "game/units/UnitTestSupport.h"

#include "engine/content/TypeRegistry.h"

namespace gametest {

// Registered so that pooled copies of test units can be made.
RANKFIRE_COMPONENT(StillMovable) { t.Base<game::UnitMovable>(); }

}  // namespace gametest
