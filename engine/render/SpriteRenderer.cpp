/*
 * Gives the type registry names for the two sprite shapes and for the component's colour, shape,
 * radius, angle and yaw fields.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

RANKFIRE_ENUM(SpriteShape, {{SpriteShape::Quad, "Quad"}, {SpriteShape::Fan, "Fan"}});

RANKFIRE_COMPONENT(SpriteRenderer) {
    t.Field("color", &SpriteRenderer::color)
        .Field("shape", &SpriteRenderer::shape)
        .Field("radius", &SpriteRenderer::radius)
        .Field("angle", &SpriteRenderer::angle)
        .Field("yaw", &SpriteRenderer::yaw);
}

}  // namespace engine
