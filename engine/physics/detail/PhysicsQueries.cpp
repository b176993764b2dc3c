/*
 * Answers ray, overlap and sweep queries against the library's broad phase trees. A query first
 * syncs moved transforms, notes the space it covers for a possible QueryRecorder, then filters
 * candidates by layer and trigger before the costly shape tests. Rays and upright capsule sweeps
 * walk the trees nearest first and use exact shape tests, with the library's general test as
 * fallback; other sweeps go to the library whole. Callbacks map hits back to colliders, and lower
 * the closest fraction where one hit is wanted, which prunes the rest of the walk.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeRays.h"
#include "engine/physics/detail/ShapeSweeps.h"

namespace engine::detail {

namespace {
constexpr float kMaxRay = 1e5f;  // metres: an "infinite" ray is cut here
}  // namespace

// Layer 3 passes a mask of 8, since 8 >> 3 leaves bit 0 set. The layer is read live from the scene
// object.
bool PhysicsWorldImpl::Accepts(const Collider& c, uint32_t mask, QueryTriggers t) const {
    if (c.isTrigger && t == QueryTriggers::Ignore) return false;
    return (mask >> c.GetSceneObject().GetLayer()) & 1u;
}

// A filter ahead of the shape test. An object that does not stand for a single collider record is
// let through here; the callbacks then judge the collider that was actually hit with Accepts().
bool PhysicsWorldImpl::Admits(const btCollisionObject& object, uint32_t mask, QueryTriggers t) const {
    return object.getUserIndex() != kColliderRecord ||
           Accepts(*static_cast<const ColliderRecord*>(object.getUserPointer())->collider, mask, t);
}

namespace {
// Null while nothing is recording. Being per thread, it keeps queries on other threads out of the
// box.
thread_local PhysicsWorldImpl::QueryBox* tQueryBox = nullptr;

// The first argument is taken by value because setMin() and setMax() change their object in place.
btVector3 Lower(btVector3 a, const btVector3& b) {
    a.setMin(b);
    return a;
}
btVector3 Upper(btVector3 a, const btVector3& b) {
    a.setMax(b);
    return a;
}

// Grows the recorded box to cover this query too, and merges its layers into the mask.
void NoteQuery(const btVector3& lo, const btVector3& hi, uint32_t mask) {
    PhysicsWorldImpl::QueryBox* box = tQueryBox;
    if (box == nullptr) return;
    box->lo = Vector3::Min(box->lo, FromBt(lo));
    box->hi = Vector3::Max(box->hi, FromBt(hi));
    box->layers |= mask;
}
}  // namespace

// Queries on this thread are gathered in _box from here on, and the caller's box is filled in when
// the recorder ends. Recorders must not be nested on a thread: the inner one's end switches
// recording off altogether.
PhysicsWorldImpl::QueryRecorder::QueryRecorder(QueryBox& into) : _into(into) { tQueryBox = &_box; }
PhysicsWorldImpl::QueryRecorder::~QueryRecorder() {
    tQueryBox = nullptr;
    _into = _box;
}

// Computes the space and layers that the colliders of one tree occupy, in the same form as a
// recorded query box. Returns false when the tree has nothing that a query could meet.
bool PhysicsWorldImpl::TreeBox(const SceneObject& root, QueryBox& box) {
    bool hasRigidbody = false;
    const std::vector<ColliderRecord*>& records = TreeColliders(root, hasRigidbody);
    box = QueryBox{};
    if (hasRigidbody) {
        // Its list stops at the body, whose compound the simulation moves: nothing is known to be out of reach.
        box.lo = Vector3::one() * -INFINITY;
        box.hi = Vector3::one() * INFINITY;
        box.layers = kAllLayers;
        return true;
    }
    for (const ColliderRecord* record : records) {
        // A record outside the world, or without an object of its own, adds nothing to the box.
        if (!record->inWorld || !record->object) continue;
        btVector3 lo, hi;
        record->shape->getAabb(record->object->getWorldTransform(), lo, hi);
        box.lo = Vector3::Min(box.lo, FromBt(lo));
        box.hi = Vector3::Max(box.hi, FromBt(hi));
        // The live layer, as the queries' filter judges it.
        box.layers |= 1u << record->collider->GetSceneObject().GetLayer();
    }
    return !box.Empty();
}

namespace {

// Collects ray hits in one of two modes. Without a buffer it keeps the closest hit and lowers
// m_closestHitFraction, which shortens the rest of the search. With a buffer it leaves the
// fraction at 1, since a farther collider may still deserve a place.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsWorldImpl* impl = nullptr;
    uint32_t mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    btVector3 from, to;
    float length = 0.0f;
    RaycastHit* buffer = nullptr;  // null: closest only
    int capacity = 0;
    int count = 0;
    RaycastHit closest;

    RayCallback(const PhysicsWorldImpl* world, Vector3 origin, Vector3 unitDirection, float rayLength,
                uint32_t layerMask, QueryTriggers queryTriggers)
        : impl(world), mask(layerMask), triggers(queryTriggers), from(ToBt(origin)),
          to(ToBt(origin + unitDirection * rayLength)), length(rayLength) {}

    // A fraction of 1 is the full length of the ray, so hits up to its end are accepted.
    void Reset() {
        m_closestHitFraction = 1.0f;
        m_collisionObject = nullptr;
        count = 0;
        closest = RaycastHit{};
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->Admits(*static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, the library passes the child's index in m_triangleIndex. Without shape
        // info, -1 stands for the object as a whole.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = impl->Resolve(r.m_collisionObject, child);
        // Returning the unchanged fraction leaves the search as if this hit had not happened.
        if (!c || !impl->Accepts(*c, mask, triggers)) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
        // Fractions run from 0 to 1 along the ray: 0.25 on a 40 m ray is 10 m.
        hit.distance = static_cast<float>(r.m_hitFraction) * length;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n).normalized();
        if (!buffer) {
            if (r.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
                closest = hit;
            }
            return m_closestHitFraction;
        }
        // Keep the nearest `capacity` hits, one per collider, sorted.
        for (int i = 0; i < count; ++i)
            if (buffer[i].collider == c) {
                // One collider can be hit several times, for example on different triangles of a
                // mesh. A farther repeat is dropped; a nearer one removes the old entry and is
                // inserted afresh below.
                if (buffer[i].distance <= hit.distance) return 1.0f;
                for (int k = i; k + 1 < count; ++k) buffer[k] = buffer[k + 1];
                --count;
                break;
            }
        // Insertion into the sorted buffer. With capacity 3 and distances 2, 5, 9, a hit at 4 gets
        // at = 1; 5 moves to the last slot, 9 falls out, and the result is 2, 4, 5.
        int at = count;
        while (at > 0 && buffer[at - 1].distance > hit.distance) --at;
        // The buffer is full of nearer hits.
        if (at >= capacity) return 1.0f;
        const int last = std::min(count, capacity - 1);
        for (int k = last; k > at; --k) buffer[k] = buffer[k - 1];
        buffer[at] = hit;
        count = std::min(count + 1, capacity);
        m_collisionObject = r.m_collisionObject;
        return 1.0f;
    }
};

// Collects touching colliders without repeats, up to the buffer's capacity. Several contact
// points, or several triangles of one mesh, may report the same collider.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorldImpl* impl = nullptr;
    uint32_t mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    Collider** buffer = nullptr;
    int capacity = 0;
    int count = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: the shapes are near each other but do not touch.
        if (cp.getDistance() > 0.0f) return 0;
        Collider* c = impl->Resolve(w1->getCollisionObject(), index1);
        if (!c || !impl->Accepts(*c, mask, triggers)) return 0;
        for (int i = 0; i < count; ++i)
            if (buffer[i] == c) return 0;
        if (count < capacity) buffer[count++] = c;
        return 0;
    }
};

// Keeps the first obstacle a moving shape meets. Besides the layer and trigger filter, it can
// leave out one library object and the colliders at or below one scene object.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorldImpl* impl = nullptr;
    uint32_t mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const btCollisionObject* exclude = nullptr;
    const SceneObject* excludeBelow = nullptr;
    btVector3 direction;
    SweepResult result;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == exclude) return false;
        // Left out before the narrow phase: a controller starts inside its own hit boxes, and resolving that
        // overlap is the dearest test there is.
        if (excludeBelow != nullptr && object->getUserIndex() == kColliderRecord &&
            static_cast<const ColliderRecord*>(object->getUserPointer())->collider->GetSceneObject().IsChildOf(*excludeBelow))
            return false;
        return impl->Admits(*object, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = impl->Resolve(r.m_hitCollisionObject, child);
        if (!c || !impl->Accepts(*c, mask, triggers)) return m_closestHitFraction;
        // Needed again after needsCollision(): an object made of several colliders passes there,
        // and the collider hit is known only now.
        if (excludeBelow != nullptr && c->GetSceneObject().IsChildOf(*excludeBelow)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface facing along the motion is one being left, not hit.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        // Of two hits at the same fraction, the first one reported stays.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        result.hit = true;
        result.fraction = static_cast<float>(r.m_hitFraction);
        result.normal = FromBt(n).normalized();
        result.point = FromBt(r.m_hitPointLocal);
        result.collider = c;
        return m_closestHitFraction;
    }
};

// Reports the exact hits of one object to the callback; false when the library has to answer for it instead.
bool ExactRay(btCollisionObject& object, const btVector3& from, const btVector3& delta,
              btCollisionWorld::RayResultCallback& cb) {
    // The closest fraction so far is passed to RayShape() as the limit. Normals come back in world
    // space, hence the true given to addSingleResult().
    const btCollisionShape& shape = *object.getCollisionShape();
    btScalar t = 0;
    btVector3 normal;
    if (!shape.isCompound()) {
        const ShapeRay r = RayShape(shape, object.getWorldTransform(), from, delta, cb.m_closestHitFraction, t, normal);
        if (r == ShapeRay::Unsupported) return false;
        if (r == ShapeRay::Hit) {
            btCollisionWorld::LocalRayResult result(&object, nullptr, normal, t);
            cb.addSingleResult(result, true);
        }
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // A child's transform is relative to the compound, so the object's pose is applied on top
        // of it.
        const btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
        const ShapeRay r = RayShape(*compound.getChildShape(i), pose, from, delta, cb.m_closestHitFraction, t, normal);
        // The library then repeats the whole object. The closest mode refuses an equal fraction,
        // and the buffer mode refuses the same collider at an equal distance, so nothing is
        // counted twice.
        if (r == ShapeRay::Unsupported) return false;  // hits already reported come again, which the callback absorbs
        if (r == ShapeRay::Hit) {
            btCollisionWorld::LocalShapeInfo part{-1, i};  // the child index, as the library reports it
            btCollisionWorld::LocalRayResult result(&object, &part, normal, t);
            cb.addSingleResult(result, true);
        }
    }
    return true;
}

// Reports the exact hits of an upright capsule's sweep against one object to the callback; false when the library
// has to answer for it instead.
bool ExactSweep(const UprightCapsule& capsule, btCollisionObject& object, const btVector3& from, const btVector3& delta,
                btCollisionWorld::ConvexResultCallback& cb) {
    // Works like ExactRay(), with delta being the path of the capsule's centre, and also yields
    // the contact point.
    const btCollisionShape& shape = *object.getCollisionShape();
    btScalar t = 0;
    btVector3 normal, point;
    if (!shape.isCompound()) {
        const ShapeRay r = SweepUprightCapsule(capsule, from, delta, shape, object.getWorldTransform(),
                                               cb.m_closestHitFraction, t, normal, point);
        if (r == ShapeRay::Unsupported) return false;
        if (r == ShapeRay::Hit) {
            btCollisionWorld::LocalConvexResult result(&object, nullptr, normal, point, t);
            cb.addSingleResult(result, true);
        }
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
        const ShapeRay r = SweepUprightCapsule(capsule, from, delta, *compound.getChildShape(i), pose,
                                               cb.m_closestHitFraction, t, normal, point);
        // A repeated hit has a fraction no smaller than the closest one, which SweepCallback
        // refuses.
        if (r == ShapeRay::Unsupported) return false;  // hits already reported come again, which the callback absorbs
        if (r == ShapeRay::Hit) {
            btCollisionWorld::LocalShapeInfo part{-1, i};
            btCollisionWorld::LocalConvexResult result(&object, &part, normal, point, t);
            cb.addSingleResult(result, true);
        }
    }
    return true;
}

// A capsule standing along world up, as a character controller's is.
bool AsUprightCapsule(const btConvexShape& shape, const btQuaternion& rotation, UprightCapsule& capsule) {
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& c = static_cast<const btCapsuleShape&>(shape);
    // This matrix element is the world y part of the capsule's own axis, 1 or -1 when it stands
    // upright or upside down. A tilt of 1 degree gives about 0.99985 and is refused, as the exact
    // sweep assumes a vertical axis.
    if (btFabs(btMatrix3x3(rotation)[1][c.getUpAxis()]) < btScalar(1) - btScalar(1e-6)) return false;
    // The library's half height reaches from the middle to a cap's centre, without the radius.
    capsule.radius = c.getRadius();
    capsule.halfHeight = c.getHalfHeight();
    return true;
}

// Where the segment from + t * delta enters an AABB grown by `grow` at or before tMax. Branch-free: tree nodes
// come in no order.
bool SegmentEntersBox(const btVector3& from, const btVector3& inverse, const btDbvtVolume& box, const btVector3& grow,
                      btScalar tMax, btScalar& enter) {
    // Finds where the segment crosses the two planes of each axis. From x = 0 with delta 10, a box
    // from 4 to 6 is crossed between t = 0.4 and 0.6.
    const btVector3 a = (box.Mins() - grow - from) * inverse, b = (box.Maxs() + grow - from) * inverse;
    // The latest entry over the three axes. The 0 makes a segment that starts inside enter at its
    // start.
    const btScalar t0 = std::max(std::max(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                 std::max(std::min(a.z(), b.z()), btScalar(0)));
    // The earliest exit, cut at tMax. In the example above a tMax of 0.3 is less than the entry at
    // 0.4, so the box is skipped.
    const btScalar t1 = std::min(std::min(std::max(a.x(), b.x()), std::max(a.y(), b.y())),
                                 std::min(std::max(a.z(), b.z()), tMax));
    enter = t0;
    return t0 <= t1;
}

}  // namespace

// The broad phase's own walk visits every node the whole segment crosses, in no order, and runs the general convex
// cast on each candidate. This one takes the nearer child first and skips nodes beyond the closest hit so far.
template <class Visit>
void PhysicsWorldImpl::WalkSegment(const btVector3& from, const btVector3& delta, const btVector3& grow,
                                   const btScalar& closest, Visit&& visit) {
    btVector3 inverse;
    // A large finite number stands in for 1 / 0. With infinity, a start exactly on a box face
    // would give 0 * infinity, which is NaN and would spoil the comparisons.
    for (int a = 0; a < 3; ++a) inverse[a] = delta[a] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / delta[a];
    // One per thread: walkers' moves may be planned on several at once.
    thread_local std::vector<RayNode> stack = [] {
        // Room reserved once per thread, so that ordinary walks do not allocate. Since the stack
        // is shared by the walks of a thread, visit must not start another walk.
        std::vector<RayNode> reserved;
        reserved.reserve(256);
        return reserved;
    }();
    // The broad phase keeps two trees, and a hit found in the first one already limits the walk of
    // the second. closest is a reference to the callback's fraction, so it shrinks as visit
    // reports hits.
    for (btDbvt& set : _broadphase.m_sets) {
        btScalar enter = 0;
        if (!set.m_root || !SegmentEntersBox(from, inverse, set.m_root->volume, grow, closest, enter)) continue;
        stack.clear();
        stack.push_back({set.m_root, enter});
        while (!stack.empty()) {
            const RayNode top = stack.back();
            stack.pop_back();
            if (top.enter >= closest) continue;  // a nearer hit came since it was pushed
            const btDbvtNode* node = top.node;
            if (node->isleaf()) {
                visit(static_cast<btBroadphaseProxy*>(node->data));
                // A hit at the very start cannot be beaten, so both trees are done.
                if (closest <= 0) return;
                continue;
            }
            btScalar t0 = 0, t1 = 0;
            const bool in0 = SegmentEntersBox(from, inverse, node->childs[0]->volume, grow, closest, t0);
            const bool in1 = SegmentEntersBox(from, inverse, node->childs[1]->volume, grow, closest, t1);
            if (in0 && in1) {
                // With entries at 0.2 and 0.5, the second child is pushed first and the first
                // child is taken next. If that yields a hit at 0.3, the other is dropped when
                // popped, without looking at its contents.
                const int nearer = t1 < t0 ? 1 : 0;  // pushed last, taken first
                stack.push_back({node->childs[1 - nearer], nearer ? t0 : t1});
                stack.push_back({node->childs[nearer], nearer ? t1 : t0});
            } else if (in0) {
                stack.push_back({node->childs[0], t0});
            } else if (in1) {
                stack.push_back({node->childs[1], t1});
            }
        }
    }
}

void PhysicsWorldImpl::RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
    // The ray is walked with no growth, as it has no thickness. Candidates are filtered first,
    // then tested exactly, and go to the library's own test if a shape is not supported.
    const btVector3 delta = to - from;
    const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    WalkSegment(from, delta, btVector3(0, 0, 0), cb.m_closestHitFraction, [&](btBroadphaseProxy* proxy) {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (cb.needsCollision(proxy) && !ExactRay(*object, from, delta, cb))
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                            object->getWorldTransform(), cb);
    });
}

bool PhysicsWorldImpl::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t mask,
                               QueryTriggers t) {
    // Brings the trees up to date with transforms moved since the last sync; otherwise the ray
    // would meet objects where they used to be.
    Sync(false);
    const Vector3 dir = direction.normalized();
    // A zero direction or a distance that is not positive, NaN included, is a miss. hit is left
    // untouched on a miss.
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    RayCallback cb(this, origin, dir, std::min(maxDistance, kMaxRay), mask, t);
    cb.Reset();
    // The full ray is noted, not just the part up to the hit.
    NoteQuery(Lower(cb.from, cb.to), Upper(cb.from, cb.to), mask);
    RayTest(cb.from, cb.to, cb);
    if (!cb.closest.collider) return false;
    hit = cb.closest;
    return true;
}

int PhysicsWorldImpl::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* buffer,
                                 int capacity, uint32_t mask, QueryTriggers t) {
    Sync(false);
    const Vector3 dir = direction.normalized();
    if (!buffer || capacity <= 0 || dir == Vector3::zero() || !(maxDistance > 0.0f)) return 0;
    RayCallback cb(this, origin, dir, std::min(maxDistance, kMaxRay), mask, t);
    // Setting the buffer switches the callback to its sorted mode.
    cb.buffer = buffer;
    cb.capacity = capacity;
    cb.Reset();
    NoteQuery(Lower(cb.from, cb.to), Upper(cb.from, cb.to), mask);
    RayTest(cb.from, cb.to, cb);
    return cb.count;
}

int PhysicsWorldImpl::Overlap(btConvexShape& shape, const btTransform& pose, Collider** buffer, int capacity,
                              uint32_t mask, QueryTriggers t) {
    // Two stages: the trees give the objects whose boxes meet the shape's box, then the library
    // tests those one by one. The query object and the candidate list are members shared between
    // calls, so overlaps must not run at the same time or inside each other.
    Sync(false);
    if (!buffer || capacity <= 0) return 0;
    _queryObject.setCollisionShape(&shape);
    _queryObject.setWorldTransform(pose);
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    NoteQuery(lo, hi, mask);
    // The broad phase's own aabbTest builds a stack on the heap each call; this walk reuses one.
    struct Collect : btDbvt::ICollide {
        std::vector<const btCollisionObject*>* out;
        void Process(const btDbvtNode* leaf) override {
            out->push_back(static_cast<const btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject));
        }
    } collect;
    collect.out = &_candidates;
    _candidates.clear();
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    for (btDbvt& set : _broadphase.m_sets)
        if (set.m_root) set.collideTVNoStackAlloc(set.m_root, volume, _nodeStack, collect);
    OverlapCallback cb;
    cb.impl = this;
    cb.mask = mask;
    cb.triggers = t;
    cb.buffer = buffer;
    cb.capacity = capacity;
    for (const btCollisionObject* o : _candidates) {
        // Once the buffer is full, further candidates could not be stored and are not tested.
        if (cb.count >= capacity) break;
        if (!Admits(*o, mask, t)) continue;
        _world.contactPairTest(&_queryObject, const_cast<btCollisionObject*>(o), cb);
    }
    return cb.count;
}

int PhysicsWorldImpl::OverlapSphere(Vector3 c, float r, Collider** buffer, int capacity, uint32_t mask,
                                    QueryTriggers t) {
    // The lower bound of 0.1 mm keeps the sphere from vanishing for a zero or negative radius.
    _querySphere.setUnscaledRadius(std::max(r, 1e-4f));
    return Overlap(_querySphere, btTransform(btQuaternion::getIdentity(), ToBt(c)), buffer, capacity, mask, t);
}

int PhysicsWorldImpl::OverlapBox(Vector3 c, Vector3 half, Quaternion q, Collider** buffer, int capacity, uint32_t mask,
                                 QueryTriggers t) {
    const Vector3 h = Abs(half);
    // The shared box is sized through its scaling, which avoids building a shape per call. Half
    // extents of (-2, 0, 1) become (2, 0.0001, 1).
    _queryBox.setLocalScaling(btVector3(std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)));
    return Overlap(_queryBox, btTransform(ToBt(q.normalized()), ToBt(c)), buffer, capacity, mask, t);
}

SweepResult PhysicsWorldImpl::Sweep(const btConvexShape& shape, Vector3 from, Vector3 to, Quaternion rotation,
                                    uint32_t mask, QueryTriggers t, const btCollisionObject* exclude,
                                    const SceneObject* excludeBelow) {
    // Moves shape from one point to the other without turning it. The resulting fraction is
    // relative to that whole path, so callers multiply it by their length.
    Sync(false);
    SweepCallback cb;
    cb.impl = this;
    cb.mask = mask;
    cb.triggers = t;
    cb.exclude = exclude;
    cb.excludeBelow = excludeBelow;
    cb.direction = ToBt(to - from);
    // A path shorter than a thousandth of a millimetre has no usable direction and hits nothing.
    if (cb.direction.length2() < 1e-12f) return {};
    const btQuaternion q = ToBt(rotation);
    const btTransform fromPose(q, ToBt(from)), toPose(q, ToBt(to));
    UprightCapsule capsule;
    if (!AsUprightCapsule(shape, q, capsule)) {
        btVector3 lo0, hi0, lo1, hi1;
        shape.getAabb(fromPose, lo0, hi0);
        shape.getAabb(toPose, lo1, hi1);
        // As the rotation stays fixed, the boxes at the start and at the end together bound the
        // whole path.
        NoteQuery(Lower(lo0, lo1), Upper(hi0, hi1), mask);
        _world.convexSweepTest(&shape, fromPose, toPose, cb, 0.0f);
        return cb.result;
    }
    // A controller's sweep: the exact test where the other shape allows one, the library's cast elsewhere.
    btVector3 lo, hi;
    // The box is taken at the origin, where a capsule is symmetric, so hi holds its half extents.
    // The walk then follows the centre as a line and grows the other boxes by hi: with 0.5 m
    // sideways, a box starting at x = 4 is entered when the centre reaches 3.5.
    shape.getAabb(btTransform(q), lo, hi);
    const btVector3 start = ToBt(from);
    const btVector3 end = start + cb.direction;
    NoteQuery(Lower(start, end) - hi, Upper(start, end) + hi, mask);
    WalkSegment(start, cb.direction, hi, cb.m_closestHitFraction, [&](btBroadphaseProxy* proxy) {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (cb.needsCollision(proxy) && !ExactSweep(capsule, *object, start, cb.direction, cb))
            btCollisionWorld::objectQuerySingle(&shape, fromPose, toPose, object, object->getCollisionShape(),
                                                object->getWorldTransform(), cb, 0.0f);
    });
    return cb.result;
}

bool PhysicsWorldImpl::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                                  uint32_t mask, QueryTriggers t) {
    // Sweep() does the syncing and recording, so the checks here can return early without either.
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kMaxRay);
    btSphereShape sphere(std::max(radius, 1e-4f));
    const SweepResult r = Sweep(sphere, origin, origin + dir * length, Quaternion::identity(), mask, t, nullptr);
    if (!r.hit) return false;
    // The distance uses the cut length. With an infinite maxDistance, a fraction of 0.00005 gives
    // 5 m, where multiplying by maxDistance would give infinity.
    hit = RaycastHit{r.point, r.normal, r.fraction * length, r.collider};
    return true;
}

bool PhysicsWorldImpl::CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance,
                                   RaycastHit& hit, uint32_t mask, QueryTriggers t) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kMaxRay);
    const Vector3 axis = p2 - p1;
    // The library's capsule lies along its local Y axis, so up is turned onto the line between the
    // centres. Centres closer than about 0.01 mm give no direction, and then any rotation serves,
    // as the shape is practically a sphere.
    const Quaternion rotation =
        axis.sqrMagnitude() > 1e-10f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
    // The height argument is the distance between the cap centres, without the caps. If p1 and p2
    // lie one above the other, Sweep() recognises the capsule as upright and takes its exact path.
    btCapsuleShape capsule(std::max(radius, 1e-4f), axis.magnitude());
    // The capsule's origin is its middle, so that is the point to be swept.
    const Vector3 mid = (p1 + p2) * 0.5f;
    const SweepResult r = Sweep(capsule, mid, mid + dir * length, rotation, mask, t, nullptr);
    if (!r.hit) return false;
    hit = RaycastHit{r.point, r.normal, r.fraction * length, r.collider};
    return true;
}

}  // namespace engine::detail
