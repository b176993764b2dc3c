/*
 * Mirrors scene colliders and rigidbodies into a Bullet dynamics world and carries simulated poses
 * back to the scene. Registering a component only creates its record and marks the structure
 * dirty; Sync then decides whether a collider stands alone in the world or becomes a child of a
 * body's compound shape. Changes are found by comparing hashes of the transform chain with those
 * stored in the records, while a global change stamp lets an idle Sync return at once. Step writes
 * requested moves to the transforms, runs a full Sync, simulates, copies the poses of awake
 * dynamic bodies back and then gathers contacts.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

// Hashes to be compared for equality only. They are kept apart so that plain movement does not
// throw away cached lists that depend on parenting alone.
struct ChainKeys {
    uint64_t pose = 0;     // changes when the object or any ancestor moves or the chain of parents changes
    uint64_t lineage = 0;  // changes only with the chain of parents
};

// Walks from the object up to its root, mixing each transform's version and each object's address
// by xor and multiply. The multiply makes the result depend on order, so the same ancestors in
// another arrangement give another key.
ChainKeys KeysOf(const SceneObject& o) {
    ChainKeys k{1469598103934665603ull, 1469598103934665603ull};
    for (const SceneObject* p = &o; p != nullptr; p = p->GetParent()) {
        const auto address = reinterpret_cast<uintptr_t>(p);
        k.pose ^= p->GetTransform().Version();
        k.pose *= 1099511628211ull;
        k.pose ^= address;
        k.pose *= 1099511628211ull;
        k.lineage ^= address;
        k.lineage *= 1099511628211ull;
    }
    return k;
}

uint64_t ChainKey(const SceneObject& o) { return KeysOf(o).pose; }


// Scale is left out because a btTransform is meant to hold a rigid pose; BuildShape puts the scale
// into the shape dimensions instead.
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

// World pose of the collider's centre. A controller stays upright and its centre offset is neither
// scaled nor rotated. Other offsets are scaled first and then rotated: centre (1,0,0) under scale
// 2 and a rotation taking x to y lands at (0,2,0) from the object's position.
btTransform ColliderPose(const ColliderRecord& r) {
    const Transform& t = r.collider->GetTransform();
    if (r.controller) return btTransform(btQuaternion::getIdentity(), ToBt(t.Position() + r.collider->center));
    const Quaternion q = t.Rotation();
    return btTransform(ToBt(q), ToBt(t.Position() + q * Vector3::Scale(r.collider->center, t.LossyScale())));
}

// The origins may differ by less than 1e-6 units, since the limit is on the squared length. The
// absolute value of the dot product is used because q and -q are the same rotation.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// The physics library's heap goes through operator new, so allocation counters and sanitizers see it. Set before
// main, ahead of any allocation of the library's own.
void* LibraryAlloc(size_t size) { return ::operator new(size); }
void LibraryFree(void* p) { ::operator delete(p); }
[[maybe_unused]] const bool g_allocatorSet = [] {
    btAlignedAllocSetCustom(LibraryAlloc, LibraryFree);
    return true;
}();


}  // namespace

// Both sides must accept each other's layer, so a one-sided mask is enough to drop the pair.
bool PhysicsWorldImpl::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    // Pairs with nothing simulated or reported in them (static against static, kinematic against static) cost
    // narrow-phase work for nothing.
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    // One flagged side is enough to keep the pair. The controller flag does not count here, so a
    // controller paired with static geometry or a kinematic body makes no contact pair.
    const int flags = oa->getUserIndex2() | ob->getUserIndex2();
    return (flags & (kFlagDynamic | kFlagTrigger)) != 0;
}

PhysicsWorldImpl::PhysicsWorldImpl()
    : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_solver, &_config) {
    // Each row is the mask of one layer, and all bits set lets every layer meet every other until
    // the matrix is edited.
    std::fill(std::begin(matrix), std::end(matrix), 0xFFFFFFFFu);
    _world.setGravity(gravity);
    _world.getPairCache()->setOverlapFilterCallback(&_filter);
    _queryObject.setCollisionShape(&_querySphere);
    _nodeStack.reserve(1024);  // the broad-phase tree walk; deeper trees grow it once
    _candidates.reserve(4096);
    _previous.reserve(256);
    _current.reserve(256);
    _events.reserve(256);
    _componentWalk.reserve(64);
    _colliders.reserve(256);
    _bodies.reserve(64);
}

// Objects leave the world while their shapes and records still exist, and each component's back
// pointer is cleared so that it cannot reach a freed record. No exit events are raised on this
// path.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& r : _colliders) {
        if (r->inWorld) _world.removeCollisionObject(r->object.get());
        r->collider->_record = nullptr;
    }
    for (auto& b : _bodies) {
        _world.removeRigidBody(b->body.get());
        b->rb->_record = nullptr;
    }
}

// ----- records -----

void PhysicsWorldImpl::BuildShape(ColliderRecord& r) {
    const Collider::ShapeDesc d = r.collider->Describe();
    // Scale is taken as a magnitude because mirrored scales must not give negative dimensions. A
    // controller's shape ignores scale altogether, matching ColliderPose.
    const Vector3 s = r.controller ? Vector3::one() : Abs(r.collider->GetTransform().LossyScale());
    // SyncCollider compares against this to tell when the shape has to be rebuilt.
    r.scale = s;
    r.meshArray.reset();
    switch (d.kind) {
        case Collider::ShapeDesc::Kind::Box:
            // Bullet wants half extents: size (2,4,6) under scale (1,0.5,1) gives (1,1,3).
            r.shape = std::make_unique<btBoxShape>(ToBt(Vector3::Scale(Abs(d.size), s) * 0.5f));
            break;
        case Collider::ShapeDesc::Kind::Sphere:
            // A sphere cannot be stretched, so the largest axis scale sets the radius.
            r.shape = std::make_unique<btSphereShape>(std::fabs(d.radius) * std::max({s.x, s.y, s.z}));
            break;
        case Collider::ShapeDesc::Kind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float sa[3] = {s.x, s.y, s.z};
            // The two axes across the capsule decide the radius and the one along it the height.
            // With direction 1, radius 0.5, height 2 and scale (1,2,3), the radius is 0.5 * 3 =
            // 1.5.
            const float radius = std::fabs(d.radius) * std::max(sa[(axis + 1) % 3], sa[(axis + 2) % 3]);
            // The height includes both caps while Bullet takes only the part between them: 2 * 2 -
            // 2 * 1.5 = 1 in the same example. A height shorter than the caps clamps to 0 and
            // leaves a sphere.
            const float cylinder = std::max(std::fabs(d.height) * sa[axis] - 2.0f * radius, 0.0f);
            if (axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 1) r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            else r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
        }
        case Collider::ShapeDesc::Kind::Mesh: {
            r.meshVertices.clear();
            r.meshIndices.clear();
            if (d.vertices)
                for (Vector3 v : *d.vertices) r.meshVertices.push_back(ToBt(Vector3::Scale(v, s)));
            const int n = static_cast<int>(r.meshVertices.size());
            // Only whole triples are read, so 7 indices yield two triangles and the last index is
            // ignored.
            if (d.indices)
                for (std::size_t i = 0; i + 2 < d.indices->size(); i += 3) {
                    const int a = (*d.indices)[i], b = (*d.indices)[i + 1], c = (*d.indices)[i + 2];
                    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // a bad triangle is dropped
                    r.meshIndices.insert(r.meshIndices.end(), {a, b, c});
                }
            // With no usable triangle there is nothing to build a tree over; the empty shape still
            // gives the collision object a valid shape to point at.
            if (r.meshIndices.empty()) {
                r.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Bullet keeps pointers into these vectors instead of copying them, so they must not
            // be resized or freed while the mesh shape is in use. The vertex stride is that of
            // btVector3, which is padded beyond three floats.
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                n, &r.meshVertices[0][0], static_cast<int>(sizeof(btVector3)));
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
            break;
        }
    }
}

// The new record stays out of the world until the next Sync places it, because whether it belongs
// to a body depends on its ancestors. A second call for the same collider does nothing.
void PhysicsWorldImpl::AddCollider(Collider& c) {
    if (c._record) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->ref = Ref<Collider>(&c);
    // The shape kind is tested first, so the dynamic_cast runs for capsules only.
    rec->controller = c.Describe().kind == Collider::ShapeDesc::Kind::Capsule &&
                      dynamic_cast<const CharacterController*>(&c) != nullptr;
    rec->object = std::make_unique<btCollisionObject>();
    // Resolve uses this pointer and index to get from a collision object back to the collider. The
    // record lives on the heap, so its address survives growth of the vector.
    rec->object->setUserPointer(rec.get());
    rec->object->setUserIndex(kColliderRecord);
    BuildShape(*rec);
    rec->object->setCollisionShape(rec->shape.get());
    c._record = rec.get();
    _colliders.push_back(std::move(rec));
    _structureDirty = true;
}

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    ColliderRecord* r = c._record;
    if (!r) return;
    // Exits are reported while the record still exists. Handlers may remove this very collider,
    // which is why the record is read again afterwards.
    ExitPairsOf(c);
    r = c._record;  // an exit handler cannot remove it twice: RemoveCollider is guarded by _record
    if (!r) return;
    // Must come before the record is erased, or the body's member list would keep a pointer to
    // freed memory.
    Detach(*r);
    if (r->inWorld) _world.removeCollisionObject(r->object.get());
    c._record = nullptr;
    auto it = std::find_if(_colliders.begin(), _colliders.end(), [&](const auto& p) { return p.get() == r; });
    if (it != _colliders.end()) _colliders.erase(it);
    _structureDirty = true;
}

void PhysicsWorldImpl::RefreshShape(Collider& c) {
    if (!c._record) return;
    RebuildShape(*c._record);
    // A body's compound still points at the old shape until the next sync rebuilds it, which must not be skipped.
    _structureDirty = true;
}

// The object is taken out before its shape is swapped, so that the broad phase and pair cache hold
// nothing derived from the old one. A body member only marks its compound for rebuilding; a
// collider not yet placed stays out of the world.
void PhysicsWorldImpl::RebuildShape(ColliderRecord& r) {
    const bool wasIn = r.inWorld;
    if (wasIn) _world.removeCollisionObject(r.object.get());
    r.inWorld = false;
    BuildShape(r);
    r.object->setCollisionShape(r.shape.get());
    if (r.body) r.body->membersDirty = true;
    else if (wasIn) EnsureStandalone(r);
}

// Unlike a collider, a body enters the world right away, through ApplyBodyProps. Its compound is
// empty until Sync has placed the colliders below it.
void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
    if (rb._record) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    rec->ref = Ref<Rigidbody>(&rb);
    rec->compound = std::make_unique<btCompoundShape>(false);  // no child tree: linear children, no query allocation
    // Bullet treats zero mass as static, hence the small floor. No motion state is given because
    // Sync and Step copy poses by hand.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-4f), nullptr, rec->compound.get());
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex(kBodyRecord);
    // Both poses: a kinematic body's first step measures its velocity from the interpolation pose, which would
    // otherwise be the origin.
    const btTransform pose = PoseOf(rb.GetTransform());
    rec->body->setWorldTransform(pose);
    rec->body->setInterpolationWorldTransform(pose);
    rec->body->setLinearVelocity(ToBt(rb._velocity));
    rec->body->setAngularVelocity(ToBt(rb._angularVelocity));
    // Force requested before the body existed is handed over once and then cleared, so registering
    // again cannot apply it twice.
    if (rb._pendingForce != Vector3::zero()) rec->body->applyCentralForce(ToBt(rb._pendingForce));
    rb._pendingForce = Vector3::zero();
    rec->key = ChainKey(rb.GetSceneObject());
    rb._record = rec.get();
    // Taken before the move, which leaves rec null.
    BodyRecord& b = *rec;
    _bodies.push_back(std::move(rec));
    ApplyBodyProps(b);
    _structureDirty = true;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb._record;
    if (!b) return;
    // The velocities go back to the component, where AddBody picks them up if the body is
    // registered again.
    rb._velocity = FromBt(b->body->getLinearVelocity());
    rb._angularVelocity = FromBt(b->body->getAngularVelocity());
    // Former members are now in neither a body nor the world; the dirty flag makes the next Sync
    // find them another body or place them alone.
    for (ColliderRecord* m : b->members) m->body = nullptr;
    if (b->body->isInWorld()) _world.removeRigidBody(b->body.get());
    rb._record = nullptr;
    std::erase_if(_bodies, [&](const auto& p) { return p.get() == b; });
    _structureDirty = true;
}

// Pushes mass, kinematic state and layer to Bullet. If none changed and the body is in the world
// it returns early; otherwise the body is removed and added again, since Bullet takes the filter
// group and mask at insertion. Callers force this path by spoiling a stored value.
void PhysicsWorldImpl::ApplyBodyProps(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    const int layer = rb.GetSceneObject().GetLayer();
    if (b.kinematic == rb.isKinematic && b.mass == rb.mass && b.layer == layer && b.body->isInWorld()) return;
    if (b.body->isInWorld()) _world.removeRigidBody(b.body.get());
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.layer = layer;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setUserIndex2(0);
    } else {
        body.setCollisionFlags(flags);
        const float mass = std::max(rb.mass, 1e-4f);
        // With no child shapes there is nothing to derive inertia from, so a plain non-zero value
        // keeps the body able to rotate.
        btVector3 inertia(mass, mass, mass);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setUserIndex2(kFlagDynamic);
    }
    body.updateInertiaTensor();
    // The group is a single bit, so layer 3 becomes 8, and the mask is that layer's matrix row.
    // The layer has to lie within 0 to 31.
    _world.addRigidBody(&body, static_cast<int>(1u << layer), static_cast<int>(matrix[layer]));
    // Has to follow addRigidBody, which overwrites a dynamic body's gravity with the world's.
    body.setGravity(rb.useGravity && !b.kinematic ? gravity : btVector3(0, 0, 0));
}

// Returns the nearest registered body, starting at the collider's own object. A rigidbody without
// a record is passed over and the search goes on with the parent.
BodyRecord* PhysicsWorldImpl::OwnerBody(const ColliderRecord& r) const {
    // Runs on every placement: the mask finds a body without a cast per component.
    for (const SceneObject* o = &r.collider->GetSceneObject(); o != nullptr; o = o->GetParent())
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            const Component& c = o->GetComponentAt(i);
            if (!(c.HookMask() & kIsRigidbody)) continue;
            if (const auto& rb = static_cast<const Rigidbody&>(c); rb._record) return rb._record;
            break;  // an object holds one body
        }
    return nullptr;
}

// The compound keeps the old child until RebuildCompound runs, and the collider's own object is
// not put back into the world here; both are left to the sync.
void PhysicsWorldImpl::Detach(ColliderRecord& r) {
    if (!r.body) return;
    std::erase(r.body->members, &r);
    r.body->membersDirty = true;
    r.body = nullptr;
}

void PhysicsWorldImpl::UpdateStandaloneFlags(ColliderRecord& r) {
    btCollisionObject& o = *r.object;
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    int userFlags = 0;
    // A controller is never treated as a trigger, even with isTrigger set. The trigger flag is
    // what lets pairs with static objects through Filter.
    if (r.collider->isTrigger && !r.controller) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        userFlags |= kFlagTrigger;
    } else if (r.controller || r.follower) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    if (r.controller) userFlags |= kFlagController;
    o.setCollisionFlags(flags);
    o.setUserIndex2(userFlags);
    // Moving objects stay awake so that the pairs with them are always tested.
    o.forceActivationState((flags & btCollisionObject::CF_STATIC_OBJECT) ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

// The pose is refreshed on each call, but the object is added again only if it was out of the
// world or its layer changed. Flags are set before insertion because Filter reads them when pairs
// form.
void PhysicsWorldImpl::EnsureStandalone(ColliderRecord& r) {
    r.object->setWorldTransform(ColliderPose(r));
    const int layer = r.collider->GetSceneObject().GetLayer();
    if (r.inWorld && r.layer == layer) return;
    if (r.inWorld) _world.removeCollisionObject(r.object.get());
    r.layer = layer;
    UpdateStandaloneFlags(r);
    _world.addCollisionObject(r.object.get(), static_cast<int>(1u << layer), static_cast<int>(matrix[layer]));
    r.inWorld = true;
}

// Sorts a collider into one of three roles. A box under a body joins its compound; a trigger,
// controller or mesh under a body stays separate as a kinematic follower; a collider with no body
// above it stands alone, static unless it is a trigger or controller.
void PhysicsWorldImpl::Place(ColliderRecord& r) {
    BodyRecord* owner = OwnerBody(r);
    const bool joinsCompound = owner && !r.collider->isTrigger && !r.controller &&
                               r.collider->Describe().kind != Collider::ShapeDesc::Kind::Mesh;
    BodyRecord* desired = joinsCompound ? owner : nullptr;
    const bool follower = owner != nullptr && !joinsCompound;
    if (desired != r.body) {
        Detach(r);
        if (desired) {
            // A member is represented by its body's compound, so leaving its own object in the
            // world would make it collide twice.
            if (r.inWorld) _world.removeCollisionObject(r.object.get());
            r.inWorld = false;
            desired->members.push_back(&r);
            desired->membersDirty = true;
            r.body = desired;
        }
    }
    if (!r.body) {
        // EnsureStandalone skips the flags of an object already in the world on the same layer, so
        // a change between static and follower is applied here. The field is set first because
        // UpdateStandaloneFlags reads it.
        if (follower != r.follower && r.inWorld) {
            r.follower = follower;
            UpdateStandaloneFlags(r);
        }
        r.follower = follower;
        EnsureStandalone(r);
    }
}

void PhysicsWorldImpl::RebuildCompound(BodyRecord& b) {
    b.membersDirty = false;
    btCompoundShape& c = *b.compound;
    while (c.getNumChildShapes() > 0) c.removeChildShapeByIndex(c.getNumChildShapes() - 1);
    // Children are stored relative to the body: with the body at (5,0,0) unrotated and a collider
    // at (6,1,0), the child sits at (1,1,0).
    const btTransform inv = PoseOf(b.rb->GetTransform()).inverse();
    // Children are added in member order, so an index means the same in both lists. SyncCollider
    // and Resolve rely on that.
    for (ColliderRecord* m : b.members) c.addChildShape(inv * ColliderPose(*m), m->shape.get());
    b.mass = -1.0f;  // inertia follows the new shape
    ApplyBodyProps(b);
    // Cached pair data was built for the former children and their indices, so it is dropped and
    // made afresh.
    if (b.body->getBroadphaseHandle())
        _world.getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &_dispatcher);
    _world.updateSingleAabb(b.body.get());
}

// ----- sync -----

void PhysicsWorldImpl::NoteLineage(uint64_t& stored, uint64_t lineage) {
    if (stored == lineage) return;
    stored = lineage;
    ++_treeGeneration;  // something was parented into, out of or within a tree
}

void PhysicsWorldImpl::SyncCollider(ColliderRecord& r, bool structure) {
    const ChainKeys keys = KeysOf(r.collider->GetSceneObject());
    const int layer = r.collider->GetSceneObject().GetLayer();
    const bool moved = keys.pose != r.key;
    // A structural change forces placement even for a collider that did not move, since a body may
    // have appeared or gone above it.
    if (!moved && !structure && layer == r.layer) return;
    r.key = keys.pose;
    NoteLineage(r.lineage, keys.lineage);
    if (!r.controller && moved) {
        const Vector3 s = Abs(r.collider->GetTransform().LossyScale());
        if ((s - r.scale).sqrMagnitude() > 1e-10f) RebuildShape(r);  // a compound is rebuilt below
    }
    Place(r);
    if (r.body) {
        BodyRecord& b = *r.body;
        // Child indices may no longer match the members, and RebuildCompound will set all the
        // local poses anyway.
        if (b.membersDirty) return;
        const auto index = static_cast<int>(std::find(b.members.begin(), b.members.end(), &r) - b.members.begin());
        const btTransform local = PoseOf(b.rb->GetTransform()).inverse() * ColliderPose(r);
        // When body and collider move together the local pose is unchanged, and the compound is
        // left alone.
        if (!SameTransform(local, b.compound->getChildTransform(index)))
            b.compound->updateChildTransform(index, local, true);
    } else {
        // Moves the broad-phase box at once, so it does not lag behind the pose until the next
        // step.
        _world.updateSingleAabb(r.object.get());
    }
}

// Shortcut for when a single tree has moved. The caller passes the change stamp from before the
// move; if it equals the last synced one, nothing else was pending. False means a Sync is still
// needed, and colliders already handled keep their new keys.
bool PhysicsWorldImpl::SyncTree(const SceneObject& root, uint32_t stampBefore) {
    if (_structureDirty || _lastStamp != stampBefore) return false;
    bool hasRigidbody = false;
    for (ColliderRecord* record : TreeColliders(root, hasRigidbody)) {
        if (record->body != nullptr) return false;  // its compound is the full sync's business
        SyncCollider(*record, false);
    }
    if (hasRigidbody) return false;
    // Recorded only on success, so the next Sync(false) returns without walking the records.
    _lastStamp = Transform::ChangeStamp();
    return true;
}

// The list is cached on the first registered collider of the root object and reused until the tree
// generation changes. A root without one has nowhere to keep it, so its list is gathered on each
// call into a shared buffer that the next such call overwrites. After a rigidbody is found the
// list is incomplete.
const std::vector<ColliderRecord*>& PhysicsWorldImpl::TreeColliders(const SceneObject& root, bool& hasRigidbody) {
    ColliderRecord* anchor = nullptr;
    for (std::size_t i = 0; i < root.ComponentCount() && anchor == nullptr; ++i)
        if (Component& c = root.GetComponentAt(i); c.HookMask() & kIsCollider) anchor = static_cast<Collider&>(c)._record;
    if (anchor == nullptr) {
        _unanchoredTree.clear();
        hasRigidbody = !GatherColliders(root, _unanchoredTree);
        return _unanchoredTree;
    }
    if (anchor->treeGeneration != _treeGeneration) {
        anchor->treeColliders.clear();
        anchor->treeHasRigidbody = !GatherColliders(root, anchor->treeColliders);
        anchor->treeGeneration = _treeGeneration;
    }
    hasRigidbody = anchor->treeHasRigidbody;
    return anchor->treeColliders;
}

// Depth first, an object's own colliders before its children's; false, having stopped, at a rigidbody.
bool PhysicsWorldImpl::GatherColliders(const SceneObject& o, std::vector<ColliderRecord*>& out) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.GetComponentAt(i);
        if (c.HookMask() & kIsRigidbody) return false;
        if (!(c.HookMask() & kIsCollider)) continue;
        if (ColliderRecord* record = static_cast<Collider&>(c)._record) out.push_back(record);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (!GatherColliders(o.GetChild(i), out)) return false;
    return true;
}

// A full sync also picks up edits to mass, kinematic state and layer, which do not have to touch a
// transform. Without full, an unchanged stamp and a clean structure end it at once.
void PhysicsWorldImpl::Sync(bool full) {
    if (!full && !_structureDirty && Transform::ChangeStamp() == _lastStamp) return;
    const bool structure = _structureDirty;
    _structureDirty = false;
    if (structure) ++_treeGeneration;
    for (auto& bp : _bodies) {
        BodyRecord& b = *bp;
        if (full) ApplyBodyProps(b);
        const ChainKeys keys = KeysOf(b.rb->GetSceneObject());
        if (keys.pose == b.key) continue;
        b.key = keys.pose;
        NoteLineage(b.lineage, keys.lineage);
        // A dynamic body moved by its transform is teleported; a kinematic one is driven to it.
        const btTransform pose = PoseOf(b.rb->GetTransform());
        b.body->setWorldTransform(pose);
        if (!b.kinematic) {
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
        _world.updateSingleAabb(b.body.get());
    }
    for (auto& rp : _colliders) SyncCollider(*rp, structure);
    // Comes after the collider pass, which is where members join, leave or change shape, so a body
    // is rebuilt once however many of them changed.
    for (auto& bp : _bodies)
        if (bp->membersDirty) RebuildCompound(*bp);
    _lastStamp = Transform::ChangeStamp();
}

// ----- step -----

void PhysicsWorldImpl::Step(float dt) {
    // Requested moves go through the transform, so the Sync below treats them like any other move:
    // a dynamic body is teleported and a kinematic one driven.
    for (auto& bp : _bodies) {
        Rigidbody& rb = *bp->rb;
        if (rb._hasMovePosition) rb.GetTransform().SetPosition(rb._movePosition);
        if (rb._hasMoveRotation) rb.GetTransform().SetRotation(rb._moveRotation);
        rb._hasMovePosition = rb._hasMoveRotation = false;
    }
    Sync(true);
    for (auto& bp : _bodies) {
        BodyRecord& b = *bp;
        if (b.kinematic) continue;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        body.setGravity(rb.useGravity ? gravity : btVector3(0, 0, 0));
        // Dividing rather than subtracting means drag can slow a body but never reverse it: speed
        // 10 with drag 5 and dt 0.02 becomes 10 / 1.1, about 9.09.
        if (rb.drag > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + dt * rb.drag));
        if (rb.angularDrag > 0.0f) body.setAngularVelocity(body.getAngularVelocity() / (1.0f + dt * rb.angularDrag));
    }
    // Taken after drag but before the solver changes it.
    for (auto& bp : _bodies) bp->velocityBeforeStep = bp->body->getLinearVelocity();
    // Zero substeps selects Bullet's variable step: exactly one step of dt, with no leftover time
    // or interpolation.
    _world.stepSimulation(dt, 0, dt);
    for (auto& bp : _bodies) {
        BodyRecord& b = *bp;
        // Sleeping bodies are not written back, so their transforms do not register as changed.
        if (b.kinematic || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        b.rb->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // The write above changed the transform's version; without a fresh key the next Sync would
        // take it for an outside move and teleport and wake the body.
        b.key = ChainKey(b.rb->GetSceneObject());
    }
    GatherContacts();
}

// Maps a hit object back to a collider. For a body the child index picks the member; an unusable
// index still works with a single member, but -1 on a body with three is ambiguous and gives null.
Collider* PhysicsWorldImpl::Resolve(const btCollisionObject* object, int childIndex) const {
    if (object == nullptr) return nullptr;
    if (object->getUserIndex() == kColliderRecord)
        return static_cast<const ColliderRecord*>(object->getUserPointer())->collider;
    if (object->getUserIndex() == kBodyRecord) {
        const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(b->members.size())) return b->members[childIndex]->collider;
        if (b->members.size() == 1) return b->members[0]->collider;
    }
    return nullptr;
}

// For a compound member this is the body's object, as its own is not in the world.
const btCollisionObject* PhysicsWorldImpl::ObjectOf(const Collider& c) const {
    if (!c._record) return nullptr;
    if (c._record->body) return c._record->body->body.get();
    return c._record->object.get();
}

// Bullet keeps the mask it was given at insertion, so an edited matrix takes effect only once
// objects are added again. A stored layer of -1 matches no real layer and defeats the early return
// in ApplyBodyProps.
void PhysicsWorldImpl::ApplyMatrixToAll() {
    for (auto& r : _colliders)
        if (r->inWorld) {
            r->inWorld = false;
            _world.removeCollisionObject(r->object.get());
            r->layer = -1;
            EnsureStandalone(*r);
        }
    for (auto& b : _bodies) b->layer = -1, ApplyBodyProps(*b);
}

}  // namespace engine::detail
