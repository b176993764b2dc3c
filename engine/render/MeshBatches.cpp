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

// A unit's bob, fall, dance and hit flash, and a held weapon's kick: the pose of each animator above the
// renderer moves the part it animates, pivoting on the animator's object. The nearest goes first, so that a
// weapon kicks in the hands of a unit that walks.
void ApplyPose(const MeshRenderer& renderer, float time, Matrix4x4& model, Color& color) {
    float flash = 0.0f;
    for (const SceneObject* from = &renderer.GetSceneObject(); from != nullptr;) {
        // A disabled animator still holds its last state: a dead unit whose animator was switched off stays lying.
        const Animator* animator = from->GetComponentInParent<Animator>();
        if (animator == nullptr) break;
        const PoseOffset pose = ProceduralPose(*animator, time);
        flash = std::max(flash, pose.flash);
        if (pose.translation != Vector3::zero() || pose.rotation != Quaternion::identity()) {
            const Transform& pivot = animator->GetTransform();
            const Matrix4x4 pivotWorld = Matrix4x4::TRS(pivot.Position(), pivot.Rotation(), pivot.LossyScale());
            model = pivotWorld * Matrix4x4::TRS(pose.translation, pose.rotation, Vector3::one()) *
                    pivotWorld.Inverse() * model;
        }
        from = animator->GetSceneObject().GetParent();
    }
    if (flash > 0.0f) color = Color::Lerp(color, Color{1.0f, 1.0f, 1.0f, color.a}, flash);
}

// A hand drawn on its goal: moved there from its own place as far as the goal weighs; it keeps its turn.
void ApplyHandGoal(const MeshRenderer& renderer, Matrix4x4& model) {
    if (renderer.handGoal == HandGoal::None) return;
    const Animator* animator = renderer.GetSceneObject().GetComponentInParent<Animator>();
    if (animator == nullptr) return;
    const AvatarIKGoal goal = renderer.handGoal == HandGoal::LeftHand ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand;
    const float weight = animator->GetIKPositionWeight(goal);
    if (weight <= 0.0f) return;
    const Vector3 own{model.m[12], model.m[13], model.m[14]};
    const Vector3 at = Vector3::LerpUnclamped(own, animator->GetIKPosition(goal), weight);
    model.m[12] = at.x;
    model.m[13] = at.y;
    model.m[14] = at.z;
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
        ApplyHandGoal(*r, model);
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
