#include "engine/render/SpriteBatch.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

namespace {

// A sprite on the floor sits this far above its object, so that it does not flicker into the floor; above the
// blob shadows, which it covers.
constexpr float kGroundLift = 0.04f;

}  // namespace

void SpriteBatch::Gather(const World& world) {
    _renderers.clear();
    _instances.clear();
    world.FindObjectsOfType(_renderers);
    for (const SpriteRenderer* s : _renderers) {
        if (!s->IsEnabled() || s->color.a <= 0.0f || s->radius <= 0.0f) continue;
        const bool square = s->shape == SpriteShape::Quad;
        const float spread = square ? 360.0f : Mathf::Clamp(s->angle, 0.0f, 360.0f);
        if (spread <= 0.0f) continue;
        const Transform& t = s->GetTransform();
        const Matrix4x4 model =
            Matrix4x4::TRS(t.Position() + Vector3::up() * kGroundLift, t.Rotation(), t.LossyScale());
        SpriteInstance& instance = _instances.emplace_back();
        std::copy(std::begin(model.m), std::end(model.m), instance.model);
        instance.shape[0] = s->radius;
        instance.shape[1] = spread * 0.5f * Mathf::Deg2Rad;
        instance.shape[2] = s->yaw * Mathf::Deg2Rad;
        instance.shape[3] = square ? 1.0f : 0.0f;
        instance.color[0] = s->color.r;
        instance.color[1] = s->color.g;
        instance.color[2] = s->color.b;
        instance.color[3] = s->color.a;
    }
}

}  // namespace engine
