#include "engine/ui/Sprite.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

RANKFIRE_ASSET(Sprite) {}

}  // namespace engine
