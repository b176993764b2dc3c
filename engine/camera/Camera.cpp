#include "engine/camera/Camera.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

RANKFIRE_COMPONENT(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("fogDensity", &Camera::fogDensity);
}

}  // namespace engine
