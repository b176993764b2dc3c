#include "engine/render/MeshRenderer.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

RANKFIRE_ENUM(MeshShape, {{MeshShape::Box, "Box"},
                          {MeshShape::Sphere, "Sphere"},
                          {MeshShape::Capsule, "Capsule"},
                          {MeshShape::Cylinder, "Cylinder"},
                          {MeshShape::Cone, "Cone"},
                          {MeshShape::Plane, "Plane"}});

RANKFIRE_COMPONENT(MeshRenderer) {
    t.Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("offset", &MeshRenderer::offset)
        .Field("color", &MeshRenderer::color)
        .Field("emissive", &MeshRenderer::emissive)
        .Field("blobShadow", &MeshRenderer::blobShadow);
}

}  // namespace engine
