/*
 * Moves an upright capsule by sweeping its shape through the physics world and sliding along what
 * it meets. Planning and applying are separate: PlanMove stores the end position, sides touched,
 * hits and grounded state in the controller's own fields, and Commit writes the position, syncs
 * physics and reports the hits. Move syncs, plans and commits in one go, while ApplyMove commits
 * an earlier plan if it still fits. Within a plan, TryMove lifts, slides sideways and drops,
 * working on the capsule's centre rather than the transform's position.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

namespace {
constexpr int kSlideIterations = 5;  // planes slid along per phase; corners need two or three
}

Collider::ShapeDesc CharacterController::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = 1;
    return d;
}

// On a miss the output arguments keep their old values, so callers read them only after true.
// Triggers do not block.
bool CharacterController::SweepTo(Vector3 from, Vector3 to, float& fraction, Vector3& point, Vector3& normal,
                                  Collider*& hit) {
    auto& impl = PhysicsWorld::Get().Impl();
    const auto* self = impl.ObjectOf(*this);
    const auto* shape = static_cast<const btConvexShape*>(self->getCollisionShape());
    const int layer = GetSceneObject().GetLayer();
    // Its own object's children (a unit's hit boxes) move with it: never in its way.
    const detail::SweepResult r = impl.Sweep(*shape, from, to, Quaternion::identity(), impl.MaskOf(layer),
                                             QueryTriggers::Ignore, self, &GetSceneObject());
    if (!r.hit) return false;
    fraction = r.fraction;
    point = r.point;
    normal = r.normal;
    hit = r.collider;
    return true;
}

// Keeps the first contact per collider, so a wall touched in several iterations is reported once;
// past kMaxHits further colliders are dropped. The Ref beside each hit lets Commit notice a
// collider that has gone since.
void CharacterController::Record(Collider* collider, Vector3 point, Vector3 normal, Vector3 direction, float length) {
    for (int i = 0; i < _hitCount; ++i)
        if (_hits[i].collider == collider) return;
    if (_hitCount == kMaxHits) return;
    _hits[_hitCount] = ControllerColliderHit{this, collider, point, normal, direction, length};
    _hitRefs[_hitCount] = Ref<Collider>(collider);
    ++_hitCount;
}

void CharacterController::Classify(Vector3 normal) {
    const float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    if (normal.y >= cosLimit) _flags |= CollisionFlags::Below;
    else if (normal.y < -0.5f) _flags |= CollisionFlags::Above;
    else _flags |= CollisionFlags::Sides;
}

void CharacterController::Slide(Vector3& p, Vector3 delta, Mode mode) {
    const float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    const Vector3 original = delta;
    for (int it = 0; it < kSlideIterations; ++it) {
        const float dist = delta.magnitude();
        if (dist < 1e-5f) return;
        const Vector3 dir = delta / dist;
        float fraction = 1.0f;
        Vector3 point, n;
        Collider* hit = nullptr;
        if (!SweepTo(p, p + dir * (dist + skinWidth), fraction, point, n, hit)) {
            p += delta;
            return;
        }
        // The sweep runs skinWidth further than the motion and the result is cut back by the same
        // amount, which leaves the gap. With dist 1, skin 0.08 and fraction 0.5 the capsule
        // advances 0.54 - 0.08 = 0.46; a contact already inside the skin gives 0, not a step back.
        const float moveDist = std::max(fraction * (dist + skinWidth) - skinWidth, 0.0f);
        p += dir * moveDist;
        Record(hit, point, n, dir, dist);
        Classify(n);
        const bool walkable = n.y >= cosLimit;
        if (mode == Mode::Down && walkable) return;  // landed
        if (mode == Mode::Horizontal && (!walkable || point.y > _stepTopY)) {
            // Too steep to climb, or an edge higher than a step: it blocks like a wall.
            n = Vector3{n.x, 0.0f, n.z}.normalized();
            if (n == Vector3::zero()) return;
        }
        Vector3 rest = delta - dir * moveDist;
        // Drops the part of the remainder along the normal: (1, 0, 1) against a wall facing (-1,
        // 0, 0) becomes (0, 0, 1), and the next iteration follows the wall.
        rest -= n * Vector3::Dot(rest, n);
        if (Vector3::Dot(rest, original) <= 0.0f) return;  // would turn back: stuck in a corner
        delta = rest;
    }
}

// Returns false only when the step lift led to a bad landing. PlanMove then starts over without
// stepping, where lift stays 0 and false cannot occur.
bool CharacterController::TryMove(Vector3& p, Vector3 motion, bool allowStep, bool wasGrounded) {
    const float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    const Vector3 horizontal{motion.x, 0.0f, motion.z};
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    float fraction = 1.0f;
    Vector3 point, n;
    Collider* hit = nullptr;

    // Measured from the feet before the lift, so it has to come first: centre 1, height 2 and
    // stepOffset 0.3 give 0 + 0.3 + 0.01 = 0.31.
    _stepTopY = p.y - std::max(height * 0.5f, radius) + stepOffset + 0.01f;
    float lift = 0.0f;
    if (allowStep && stepOffset > 0.0f) {
        const Vector3 top = p + Vector3::up() * (stepOffset + skinWidth);
        lift = SweepTo(p, top, fraction, point, n, hit) ? std::max(fraction * (stepOffset + skinWidth) - skinWidth, 0.0f)
                                                        : stepOffset;
        p.y += lift;
    }
    if (up > 0.0f) Slide(p, Vector3::up() * up, Mode::Up);
    Slide(p, horizontal, Mode::Horizontal);

    // Down: undo the lift, apply the requested fall, and when walking on ground follow it down a ledge.
    const float snap = wasGrounded && motion.y <= 0.0f ? stepOffset : 0.0f;
    const float wanted = lift + down;
    // A lift of 0.3 and a fall of 0.1 make wanted 0.4; with a snap of 0.3 the sweep reaches 0.7.
    // If it hits nothing, only the 0.4 is applied, so walking off a high ledge becomes a fall.
    const float reach = wanted + snap;
    if (reach <= 0.0f) return true;
    if (!SweepTo(p, p - Vector3::up() * (reach + skinWidth), fraction, point, n, hit)) {
        p.y -= wanted;
        return true;
    }
    const float moveDist = std::max(fraction * (reach + skinWidth) - skinWidth, 0.0f);
    bool walkable = n.y >= cosLimit;
    if (!walkable) {
        // The rounded bottom on a ledge's edge sees a tilted normal; the surface just past the edge decides.
        Vector3 inward{point.x - p.x, 0.0f, point.z - p.z};
        inward = inward.normalized() * 0.02f;
        RaycastHit rays[4];
        const int count = PhysicsWorld::Get().RaycastAll(point + inward + Vector3::up() * 0.1f, Vector3::down(), 0.2f,
                                                         rays, 4, PhysicsWorld::Get().Impl().MaskOf(GetSceneObject().GetLayer()));
        // The ray may meet this controller too, so the first listed hit on another collider
        // decides; with none, the verdict from the tilted normal stands.
        for (int i = 0; i < count; ++i)
            if (rays[i].collider != this) {
                walkable = rays[i].normal.y >= cosLimit;
                break;
            }
    }
    if (!walkable && lift > 0.0f) return false;  // the step put it on a slope too steep to stand on
    if (lift > 0.0f && point.y > _stepTopY) return false;  // landed on something higher than a step
    if (!walkable && moveDist > wanted) {
        p.y -= wanted;  // no snapping onto a steep face
        return true;
    }
    p.y -= moveDist;
    Record(hit, point, n, Vector3::down(), reach);
    Classify(n);
    if (!walkable && wanted > moveDist) Slide(p, Vector3::down() * (wanted - moveDist), Mode::Down);
    return true;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!_record || !IsActiveAndEnabled()) return CollisionFlags::None;
    // PlanMove only queries, so transforms changed since the last sync must reach the physics
    // world first.
    PhysicsWorld::Get().SyncTransforms();
    PlanMove(motion);
    return Commit();
}

CollisionFlags CharacterController::ApplyMove(Vector3 motion) {
    const auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    if (!_planned || _planFrame != World::Current().Clock().FrameCount() || !_record || !IsActiveAndEnabled() ||
        !same(motion, _planMotion) || !same(GetTransform().Position() + center, _planFrom))
        return Move(motion);  // no plan of this frame, or something moved or changed it since
    return Commit();
}

void CharacterController::PlanMove(Vector3 motion) {
    _planned = false;
    if (!_record || !IsActiveAndEnabled()) return;
    const Vector3 start = GetTransform().Position() + center;
    Vector3 p = start;
    const bool wasGrounded = isGrounded;
    _flags = CollisionFlags::None;
    _hitCount = 0;

    // A shorter motion leaves the capsule in place, yet the ground probe below still runs, so the
    // grounded state stays current.
    if (motion.magnitude() >= minMoveDistance) {
        const bool horizontal = motion.x != 0.0f || motion.z != 0.0f;
        if (!TryMove(p, motion, horizontal && wasGrounded, wasGrounded)) {
            // The failed attempt has already changed the position, flags and hits; all three are
            // reset so that nothing from it leaks into the retry.
            p = start;
            _flags = CollisionFlags::None;
            _hitCount = 0;
            TryMove(p, motion, false, wasGrounded);
        }
    }

    // Grounded: a walkable surface within the skin (plus a little for rounding) below.
    float fraction = 1.0f;
    Vector3 point, n;
    Collider* hit = nullptr;
    const float probe = skinWidth * 2.0f;
    _planGrounded = HasFlag(_flags, CollisionFlags::Below) ||
                    (SweepTo(p, p - Vector3::up() * probe, fraction, point, n, hit) &&
                     n.y >= std::cos(slopeLimit * Mathf::Deg2Rad));
    _planMotion = motion;
    _planFrom = start;
    _planTo = p;
    _planFrame = World::Current().Clock().FrameCount();
    _planned = true;
}

CollisionFlags CharacterController::Commit() {
    _planned = false;
    Transform& t = GetTransform();
    const Vector3 start = _planFrom, p = _planTo;
    collisionFlags = _flags;
    isGrounded = _planGrounded;

    // Taken before SetPosition, so that this move counts as a change made after the stamp.
    const uint32_t synced = Transform::ChangeStamp();
    t.SetPosition(p - center);
    // Only this object's tree moved since the sync above: a crowd of controllers costs no walk of the world.
    PhysicsWorld::Get().SyncTransformsOf(GetSceneObject(), synced);
    const float dt = World::Current().Clock().DeltaTime();
    velocity = dt > 0.0f ? (p - start) / dt : Vector3::zero();

    // Reports last: a handler may move, disable or destroy this controller.
    Ref<CharacterController> alive(this);
    // A handler may call Move again, which refills _hits and _hitRefs, so the loop works from
    // local copies.
    const int count = _hitCount;
    ControllerColliderHit hits[kMaxHits];
    Ref<Collider> refs[kMaxHits];
    std::copy(_hits, _hits + count, hits);
    std::copy(_hitRefs, _hitRefs + count, refs);
    SceneObject& self = GetSceneObject();
    Ref<SceneObject> selfRef(&self);
    const CollisionFlags result = collisionFlags;
    for (int i = 0; i < count; ++i) {
        if (!alive || !selfRef || self.IsBeingDestroyed()) break;
        if (!refs[i]) continue;
        // Nested moves share _componentWalk: each appends from its own base and cuts back to it,
        // leaving the outer walk's entries in place.
        const std::size_t base = _componentWalk.size();
        for (std::size_t k = 0; k < self.ComponentCount(); ++k) _componentWalk.emplace_back(&self.GetComponentAt(k));
        for (std::size_t k = base; k < _componentWalk.size() && alive; ++k) {
            Component* c = _componentWalk[k].Get();
            if (!c || !refs[i]) continue;
            try {
                c->OnControllerColliderHit(hits[i]);
            } catch (const std::exception& e) {
                World::ReportFailure(e, c);
            }
        }
        if (alive) _componentWalk.resize(base);
    }
    return result;
}

}  // namespace engine
