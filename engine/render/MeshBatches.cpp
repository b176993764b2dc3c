#include "engine/render/MeshBatches.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ProceduralPose.h"

namespace engine {

namespace {

// The shadow sits this far above the ground, so that it does not flicker into the floor it lies on.
constexpr float kShadowLift = 0.02f;
// Of the shape's footprint: the shadow's radius, wider than the shape so that its soft rim shows around it.
constexpr float kShadowSpread = 0.9f;
// How far below a shape its ground is looked for; a shape higher above anything casts no shadow.
constexpr float kShadowReach = 30.0f;

// A unit's bob, fall, dance and hit flash: the pose of the nearest animator above the renderer moves the whole
// animated part, pivoting on the animator's object.
void ApplyPose(const MeshRenderer& renderer, float time, Matrix4x4& model, Color& color) {
    const Animator* animator = renderer.GetSceneObject().GetComponentInParent<Animator>();
    // A disabled animator still holds its last state: a dead unit whose animator was switched off stays lying.
    if (animator == nullptr) return;
    const PoseOffset pose = ProceduralPose(*animator, time);
    if (pose.flash > 0.0f) color = Color::Lerp(color, Color{1.0f, 1.0f, 1.0f, color.a}, pose.flash);
    if (pose.translation == Vector3::zero() && pose.rotation == Quaternion::identity()) return;
    const Transform& pivot = animator->GetTransform();
    const Matrix4x4 pivotWorld = Matrix4x4::TRS(pivot.Position(), pivot.Rotation(), pivot.LossyScale());
    model = pivotWorld * Matrix4x4::TRS(pose.translation, pose.rotation, Vector3::one()) * pivotWorld.Inverse() * model;
}

}  // namespace

void MeshBatches::Gather(const World& world) {
    _renderers.clear();
    for (auto& list : _instances) list.clear();
    _shadows.clear();
    world.FindObjectsOfType(_renderers);
    PhysicsWorld* physics = world.FindExtension<PhysicsWorld>();
    for (const MeshRenderer* r : _renderers) {
        if (!r->IsEnabled()) continue;
        const Transform& t = r->GetTransform();
        const Vector3 scale = t.LossyScale();
        Matrix4x4 model = Matrix4x4::TRS(t.Position(), t.Rotation(), scale) *
                          Matrix4x4::TRS(r->offset, Quaternion::identity(), Vector3::one());
        Color color = r->color;
        ApplyPose(*r, world.Clock().Time(), model, color);
        MeshInstance& instance = _instances[static_cast<std::size_t>(r->shape)].emplace_back();
        std::copy(std::begin(model.m), std::end(model.m), instance.model);
        instance.size[0] = r->size.x;
        instance.size[1] = r->size.y;
        instance.size[2] = r->size.z;
        instance.size[3] = r->emissive;
        instance.color[0] = color.r;
        instance.color[1] = color.g;
        instance.color[2] = color.b;
        instance.color[3] = color.a;
        if (!r->blobShadow) continue;
        const float halfHeight = r->shape == MeshShape::Plane ? 0.0f : r->size.y * 0.5f;
        Vector3 ground = model.MultiplyPoint3x4({0.0f, -halfHeight, 0.0f});
        // On the floor under the shape when there are colliders to find it by; else where the shape ends.
        if (physics) {
            RaycastHit hit;
            if (!physics->Raycast(ground, Vector3::down(), kShadowReach, hit)) continue;
            ground = hit.point;
        }
        const float footprint = std::max(std::abs(r->size.x * scale.x), std::abs(r->size.z * scale.z));
        _shadows.push_back({{ground.x, ground.y + kShadowLift, ground.z, footprint * kShadowSpread}});
    }
}

}  // namespace engine
