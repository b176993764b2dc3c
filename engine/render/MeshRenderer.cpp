/*
 * Lists the strings by which the type registry knows MeshRenderer's fields and the values of its
 * two enums, pairing each string with the C++ member or enumerator it stands for.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

// The strings are written out apart from the enumerators, so a shape added to MeshShape needs its
// own entry here too.
RANKFIRE_ENUM(MeshShape, {{MeshShape::Box, "Box"},
                          {MeshShape::Sphere, "Sphere"},
                          {MeshShape::Capsule, "Capsule"},
                          {MeshShape::Cylinder, "Cylinder"},
                          {MeshShape::Cone, "Cone"},
                          {MeshShape::Plane, "Plane"}});

RANKFIRE_ENUM(HandGoal, {{HandGoal::None, "None"}, {HandGoal::LeftHand, "LeftHand"}, {HandGoal::RightHand, "RightHand"}});

RANKFIRE_COMPONENT(MeshRenderer) {
    t.Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("offset", &MeshRenderer::offset)
        .Field("color", &MeshRenderer::color)
        .Field("emissive", &MeshRenderer::emissive)
        .Field("blobShadow", &MeshRenderer::blobShadow)
        .Field("handGoal", &MeshRenderer::handGoal);
}

}  // namespace engine
