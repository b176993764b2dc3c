#include "engine/render/SpriteRenderer.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

RANKFIRE_COMPONENT(SpriteRenderer) { t.Field("color", &SpriteRenderer::color); }

}  // namespace engine
