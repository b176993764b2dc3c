#include "engine/camera/Camera.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

RANKFIRE_COMPONENT(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("fogDensity", &Camera::fogDensity);
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::View(t.Position(), t.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    const Vector3 view = ViewMatrix().MultiplyPoint3x4(world);
    const Matrix4x4 projection = ProjectionMatrix(screenSize.x / screenSize.y);
    // The divide by w (= view z) done here, so that a point behind the camera keeps its sign in z.
    const float ndcX = (projection(0, 0) * view.x) / view.z;
    const float ndcY = (projection(1, 1) * view.y) / view.z;
    return {(ndcX + 1.0f) * 0.5f * screenSize.x, (ndcY + 1.0f) * 0.5f * screenSize.y, view.z};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint, Vector2 screenSize) const {
    const Matrix4x4 projection = ProjectionMatrix(screenSize.x / screenSize.y);
    const float ndcX = screenPoint.x / screenSize.x * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / screenSize.y * 2.0f - 1.0f;
    // The view-space direction that lands on this point at depth 1, turned into the world.
    const Vector3 viewDirection{ndcX / projection(0, 0), ndcY / projection(1, 1), 1.0f};
    const Transform& t = GetTransform();
    return {t.Position(), (t.Rotation() * viewDirection).normalized()};
}

}  // namespace engine
