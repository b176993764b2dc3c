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

// Changes when the object or any ancestor moves or the chain of parents changes.
uint64_t ChainKey(const SceneObject& o) {
    uint64_t h = 1469598103934665603ull;
    for (const SceneObject* p = &o; p != nullptr; p = p->GetParent()) {
        h ^= p->GetTransform().Version();
        h *= 1099511628211ull;
        h ^= reinterpret_cast<uintptr_t>(p);
        h *= 1099511628211ull;
    }
    return h;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

btTransform ColliderPose(const ColliderRecord& r) {
    const Transform& t = r.collider->GetTransform();
    if (r.controller) return btTransform(btQuaternion::getIdentity(), ToBt(t.Position() + r.collider->center));
    const Quaternion q = t.Rotation();
    return btTransform(ToBt(q), ToBt(t.Position() + q * Vector3::Scale(r.collider->center, t.LossyScale())));
}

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

constexpr float kContactSlop = 0.005f;  // metres: points closer than this count as touching
constexpr float kMaxRay = 1e5f;         // metres: an "infinite" ray is cut here

}  // namespace

bool PhysicsWorldImpl::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    // Pairs with nothing simulated or reported in them (static against static, kinematic against static) cost
    // narrow-phase work for nothing.
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    const int flags = oa->getUserIndex2() | ob->getUserIndex2();
    return (flags & (kFlagDynamic | kFlagTrigger)) != 0;
}

PhysicsWorldImpl::PhysicsWorldImpl()
    : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_solver, &_config) {
    std::fill(std::begin(matrix), std::end(matrix), 0xFFFFFFFFu);
    _world.setGravity(gravity);
    _world.getPairCache()->setOverlapFilterCallback(&_filter);
    _queryObject.setCollisionShape(&_querySphere);
    _nodeStack.reserve(1024);  // the broad-phase tree walk; deeper trees grow it once
    _rayStack.reserve(256);
    _candidates.reserve(4096);
    _previous.reserve(256);
    _current.reserve(256);
    _events.reserve(256);
    _componentWalk.reserve(64);
    _colliders.reserve(256);
    _bodies.reserve(64);
}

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
    const Vector3 s = r.controller ? Vector3::one() : Abs(r.collider->GetTransform().LossyScale());
    r.scale = s;
    r.meshArray.reset();
    switch (d.kind) {
        case Collider::ShapeDesc::Kind::Box:
            r.shape = std::make_unique<btBoxShape>(ToBt(Vector3::Scale(Abs(d.size), s) * 0.5f));
            break;
        case Collider::ShapeDesc::Kind::Sphere:
            r.shape = std::make_unique<btSphereShape>(std::fabs(d.radius) * std::max({s.x, s.y, s.z}));
            break;
        case Collider::ShapeDesc::Kind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float sa[3] = {s.x, s.y, s.z};
            const float radius = std::fabs(d.radius) * std::max(sa[(axis + 1) % 3], sa[(axis + 2) % 3]);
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
            if (d.indices)
                for (std::size_t i = 0; i + 2 < d.indices->size(); i += 3) {
                    const int a = (*d.indices)[i], b = (*d.indices)[i + 1], c = (*d.indices)[i + 2];
                    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // a bad triangle is dropped
                    r.meshIndices.insert(r.meshIndices.end(), {a, b, c});
                }
            if (r.meshIndices.empty()) {
                r.shape = std::make_unique<btEmptyShape>();
                break;
            }
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                n, &r.meshVertices[0][0], static_cast<int>(sizeof(btVector3)));
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
            break;
        }
    }
}

void PhysicsWorldImpl::AddCollider(Collider& c) {
    if (c._record) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->ref = Ref<Collider>(&c);
    rec->controller = c.Describe().kind == Collider::ShapeDesc::Kind::Capsule &&
                      dynamic_cast<const CharacterController*>(&c) != nullptr;
    rec->object = std::make_unique<btCollisionObject>();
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
    ExitPairsOf(c);
    r = c._record;  // an exit handler cannot remove it twice: RemoveCollider is guarded by _record
    if (!r) return;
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

void PhysicsWorldImpl::RebuildShape(ColliderRecord& r) {
    const bool wasIn = r.inWorld;
    if (wasIn) _world.removeCollisionObject(r.object.get());
    r.inWorld = false;
    BuildShape(r);
    r.object->setCollisionShape(r.shape.get());
    if (r.body) r.body->membersDirty = true;
    else if (wasIn) EnsureStandalone(r);
}

void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
    if (rb._record) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    rec->ref = Ref<Rigidbody>(&rb);
    rec->compound = std::make_unique<btCompoundShape>(false);  // no child tree: linear children, no query allocation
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
    if (rb._pendingForce != Vector3::zero()) rec->body->applyCentralForce(ToBt(rb._pendingForce));
    rb._pendingForce = Vector3::zero();
    rec->key = ChainKey(rb.GetSceneObject());
    rb._record = rec.get();
    BodyRecord& b = *rec;
    _bodies.push_back(std::move(rec));
    ApplyBodyProps(b);
    _structureDirty = true;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb._record;
    if (!b) return;
    rb._velocity = FromBt(b->body->getLinearVelocity());
    rb._angularVelocity = FromBt(b->body->getAngularVelocity());
    for (ColliderRecord* m : b->members) m->body = nullptr;
    if (b->body->isInWorld()) _world.removeRigidBody(b->body.get());
    rb._record = nullptr;
    std::erase_if(_bodies, [&](const auto& p) { return p.get() == b; });
    _structureDirty = true;
}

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
        btVector3 inertia(mass, mass, mass);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setUserIndex2(kFlagDynamic);
    }
    body.updateInertiaTensor();
    _world.addRigidBody(&body, static_cast<int>(1u << layer), static_cast<int>(matrix[layer]));
    body.setGravity(rb.useGravity && !b.kinematic ? gravity : btVector3(0, 0, 0));
}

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

void PhysicsWorldImpl::Place(ColliderRecord& r) {
    BodyRecord* owner = OwnerBody(r);
    const bool joinsCompound = owner && !r.collider->isTrigger && !r.controller &&
                               r.collider->Describe().kind != Collider::ShapeDesc::Kind::Mesh;
    BodyRecord* desired = joinsCompound ? owner : nullptr;
    const bool follower = owner != nullptr && !joinsCompound;
    if (desired != r.body) {
        Detach(r);
        if (desired) {
            if (r.inWorld) _world.removeCollisionObject(r.object.get());
            r.inWorld = false;
            desired->members.push_back(&r);
            desired->membersDirty = true;
            r.body = desired;
        }
    }
    if (!r.body) {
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
    const btTransform inv = PoseOf(b.rb->GetTransform()).inverse();
    for (ColliderRecord* m : b.members) c.addChildShape(inv * ColliderPose(*m), m->shape.get());
    b.mass = -1.0f;  // inertia follows the new shape
    ApplyBodyProps(b);
    if (b.body->getBroadphaseHandle())
        _world.getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &_dispatcher);
    _world.updateSingleAabb(b.body.get());
}

// ----- sync -----

void PhysicsWorldImpl::SyncCollider(ColliderRecord& r, bool structure) {
    const uint64_t key = ChainKey(r.collider->GetSceneObject());
    const int layer = r.collider->GetSceneObject().GetLayer();
    const bool moved = key != r.key;
    if (!moved && !structure && layer == r.layer) return;
    r.key = key;
    if (!r.controller && moved) {
        const Vector3 s = Abs(r.collider->GetTransform().LossyScale());
        if ((s - r.scale).sqrMagnitude() > 1e-10f) RebuildShape(r);  // a compound is rebuilt below
    }
    Place(r);
    if (r.body) {
        BodyRecord& b = *r.body;
        if (b.membersDirty) return;
        const auto index = static_cast<int>(std::find(b.members.begin(), b.members.end(), &r) - b.members.begin());
        const btTransform local = PoseOf(b.rb->GetTransform()).inverse() * ColliderPose(r);
        if (!SameTransform(local, b.compound->getChildTransform(index)))
            b.compound->updateChildTransform(index, local, true);
    } else {
        _world.updateSingleAabb(r.object.get());
    }
}

bool PhysicsWorldImpl::SyncTree(const SceneObject& root, uint32_t stampBefore) {
    if (_structureDirty || _lastStamp != stampBefore || !SyncCollidersBelow(root)) return false;
    _lastStamp = Transform::ChangeStamp();
    return true;
}

bool PhysicsWorldImpl::SyncCollidersBelow(const SceneObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.GetComponentAt(i);
        if (c.HookMask() & kIsRigidbody) return false;  // its compound is the full sync's business
        if (!(c.HookMask() & kIsCollider)) continue;
        ColliderRecord* record = static_cast<Collider&>(c)._record;
        if (record == nullptr) continue;
        if (record->body != nullptr) return false;
        SyncCollider(*record, false);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (!SyncCollidersBelow(o.GetChild(i))) return false;
    return true;
}

void PhysicsWorldImpl::Sync(bool full) {
    if (!full && !_structureDirty && Transform::ChangeStamp() == _lastStamp) return;
    const bool structure = _structureDirty;
    _structureDirty = false;
    for (auto& bp : _bodies) {
        BodyRecord& b = *bp;
        if (full) ApplyBodyProps(b);
        const uint64_t key = ChainKey(b.rb->GetSceneObject());
        if (key == b.key) continue;
        b.key = key;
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
    for (auto& bp : _bodies)
        if (bp->membersDirty) RebuildCompound(*bp);
    _lastStamp = Transform::ChangeStamp();
}

// ----- step -----

void PhysicsWorldImpl::Step(float dt) {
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
        if (rb.drag > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + dt * rb.drag));
        if (rb.angularDrag > 0.0f) body.setAngularVelocity(body.getAngularVelocity() / (1.0f + dt * rb.angularDrag));
    }
    for (auto& bp : _bodies) bp->velocityBeforeStep = bp->body->getLinearVelocity();
    _world.stepSimulation(dt, 0, dt);
    for (auto& bp : _bodies) {
        BodyRecord& b = *bp;
        if (b.kinematic || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        b.rb->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.key = ChainKey(b.rb->GetSceneObject());
    }
    GatherContacts();
}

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

const btCollisionObject* PhysicsWorldImpl::ObjectOf(const Collider& c) const {
    if (!c._record) return nullptr;
    if (c._record->body) return c._record->body->body.get();
    return c._record->object.get();
}

Vector3 PhysicsWorldImpl::VelocityOf(const Collider& c) const {
    if (c._record && c._record->body) return FromBt(c._record->body->velocityBeforeStep);
    return Vector3::zero();
}

void PhysicsWorldImpl::GatherContacts() {
    _current.clear();
    const int n = _dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
        int best = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < kContactSlop &&
                (best < 0 || m->getContactPoint(k).getDistance() < m->getContactPoint(best).getDistance()))
                best = k;
        if (best < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        Collider* a = Resolve(m->getBody0(), pt.m_index0);
        Collider* b = Resolve(m->getBody1(), pt.m_index1);
        if (!a || !b || a == b) continue;
        Pair p;
        p.trigger = a->isTrigger || b->isTrigger;
        const int flags = m->getBody0()->getUserIndex2() | m->getBody1()->getUserIndex2();
        if (!p.trigger && (flags & kFlagDynamic) == 0) continue;
        Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
        if (a->GetInstanceID() > b->GetInstanceID()) {
            std::swap(a, b);
            normal = -normal;
        }
        p.lo = a->GetInstanceID();
        p.hi = b->GetInstanceID();
        p.a = Ref<Collider>(a);
        p.b = Ref<Collider>(b);
        p.objA = Ref<SceneObject>(&a->GetSceneObject());
        p.objB = Ref<SceneObject>(&b->GetSceneObject());
        p.point = FromBt(pt.getPositionWorldOnB());
        p.normal = normal;
        p.velA = VelocityOf(*a);
        p.velB = VelocityOf(*b);
        _current.push_back(p);
    }
    auto order = [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
    auto same = [](const Pair& x, const Pair& y) { return x.lo == y.lo && x.hi == y.hi; };
    std::sort(_current.begin(), _current.end(), order);
    _current.erase(std::unique(_current.begin(), _current.end(), same), _current.end());

    // Deterministic: events in pair order, enters and exits merged from the two sorted lists.
    _events.clear();
    std::size_t i = 0, j = 0;
    while (i < _previous.size() || j < _current.size()) {
        if (j == _current.size() || (i < _previous.size() && order(_previous[i], _current[j]))) {
            _events.push_back(_previous[i]);
            _events.back().lo = -1;  // marks an exit
            ++i;
        } else if (i == _previous.size() || order(_current[j], _previous[i])) {
            _events.push_back(_current[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    _previous.swap(_current);
    // Handlers may disable colliders (which edits _previous) or run queries; _events is only read by index.
    for (std::size_t e = 0; e < _events.size(); ++e) {
        const Pair p = _events[e];
        Deliver(p, p.lo != -1);
    }
    _events.clear();
}

void PhysicsWorldImpl::Deliver(const Pair& p, bool enter) {
    if (enter) {
        // An enter for a side disabled meanwhile would never see its exit.
        if (!p.a || !p.b || !p.a->IsActiveAndEnabled() || !p.b->IsActiveAndEnabled()) return;
    }
    DeliverTo(p.objA.Get(), p.a.Get(), p.b, p, enter, true);
    DeliverTo(p.objB.Get(), p.b.Get(), p.a, p, enter, false);
}

void PhysicsWorldImpl::DeliverTo(SceneObject* self, Collider* selfCollider, const Ref<Collider>& other, const Pair& p,
                                 bool enter, bool selfIsA) {
    if (!self || self->IsBeingDestroyed() || !other) return;
    (void)selfCollider;
    const std::size_t base = _componentWalk.size();
    for (std::size_t k = 0; k < self->ComponentCount(); ++k) _componentWalk.emplace_back(&self->GetComponentAt(k));
    Collision collision;
    collision.point = p.point;
    collision.normal = selfIsA ? p.normal : -p.normal;
    collision.relativeVelocity = selfIsA ? p.velA - p.velB : p.velB - p.velA;
    for (std::size_t k = base; k < _componentWalk.size(); ++k) {
        Collider* o = other.Get();
        Component* c = _componentWalk[k].Get();
        if (!o) break;
        if (!c || c->GetSceneObject().IsBeingDestroyed()) continue;
        try {
            if (p.trigger) {
                if (enter) c->OnTriggerEnter(*o);
                else c->OnTriggerExit(*o);
            } else {
                collision.collider = o;
                if (enter) c->OnCollisionEnter(collision);
                else c->OnCollisionExit(collision);
            }
        } catch (const std::exception& e) {
            World::ReportFailure(e, c);
        }
    }
    _componentWalk.resize(base);
}

void PhysicsWorldImpl::ExitPairsOf(const Collider& c) {
    const int id = c.GetInstanceID();
    const std::size_t base = _events.size();
    for (const Pair& p : _previous)
        if (p.lo == id || p.hi == id) _events.push_back(p);
    std::erase_if(_previous, [&](const Pair& p) { return p.lo == id || p.hi == id; });
    for (std::size_t e = base; e < _events.size(); ++e) {
        const Pair p = _events[e];
        Deliver(p, false);
    }
    _events.resize(base);
}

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

// ----- queries -----

bool PhysicsWorldImpl::Accepts(const Collider& c, uint32_t mask, QueryTriggers t) const {
    if (c.isTrigger && t == QueryTriggers::Ignore) return false;
    return (mask >> c.GetSceneObject().GetLayer()) & 1u;
}

namespace {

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

    void Reset() {
        m_closestHitFraction = 1.0f;
        m_collisionObject = nullptr;
        count = 0;
        closest = RaycastHit{};
    }
    // The live layer, not the proxy's group: a layer change moves no transform, so no sync has refreshed the group.
    // A body's children may sit on other layers; they are judged one by one when hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() != kColliderRecord) return true;
        return impl->Accepts(*static_cast<const ColliderRecord*>(o->getUserPointer())->collider, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = impl->Resolve(r.m_collisionObject, child);
        if (!c || !impl->Accepts(*c, mask, triggers)) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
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
                if (buffer[i].distance <= hit.distance) return 1.0f;
                for (int k = i; k + 1 < count; ++k) buffer[k] = buffer[k + 1];
                --count;
                break;
            }
        int at = count;
        while (at > 0 && buffer[at - 1].distance > hit.distance) --at;
        if (at >= capacity) return 1.0f;
        const int last = std::min(count, capacity - 1);
        for (int k = last; k > at; --k) buffer[k] = buffer[k - 1];
        buffer[at] = hit;
        count = std::min(count + 1, capacity);
        m_collisionObject = r.m_collisionObject;
        return 1.0f;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorldImpl* impl = nullptr;
    uint32_t mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    Collider** buffer = nullptr;
    int capacity = 0;
    int count = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        Collider* c = impl->Resolve(w1->getCollisionObject(), index1);
        if (!c || !impl->Accepts(*c, mask, triggers)) return 0;
        for (int i = 0; i < count; ++i)
            if (buffer[i] == c) return 0;
        if (count < capacity) buffer[count++] = c;
        return 0;
    }
};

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
        if (excludeBelow != nullptr && object->getUserIndex() == kColliderRecord) {
            const Collider* c = static_cast<const ColliderRecord*>(object->getUserPointer())->collider;
            if (c->GetSceneObject().IsChildOf(*excludeBelow)) return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = impl->Resolve(r.m_hitCollisionObject, child);
        if (!c || !impl->Accepts(*c, mask, triggers)) return m_closestHitFraction;
        if (excludeBelow != nullptr && c->GetSceneObject().IsChildOf(*excludeBelow)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface facing along the motion is one being left, not hit.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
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

}  // namespace

namespace {

// Exact ray tests for the primitive shapes, in the shape's frame, along p + t * d for t in [0, tMax). The general
// convex cast is approximate: it costs about a microsecond a shape and reports hits beside boxes on long oblique rays.
enum class ShapeRay { Miss, Hit, Unsupported };

// Solved from the ray's closest approach to the centre: from far away the textbook form loses centimetres to
// cancellation in single precision.
bool RaySphere(const btVector3& p, const btVector3& d, btScalar r, btScalar tMax, btScalar& t) {
    const btScalar a = d.dot(d), closest = -p.dot(d) / a;
    if (closest <= 0) return false;  // heading away (the caller has ruled out starting inside)
    const btScalar miss2 = (p + d * closest).length2();
    if (miss2 > r * r) return false;
    t = closest - btSqrt((r * r - miss2) / a);
    return t < tMax;
}

ShapeRay RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar tMax, btScalar& t, btVector3& n) {
    if (btFabs(p.x()) <= h.x() && btFabs(p.y()) <= h.y() && btFabs(p.z()) <= h.z()) return ShapeRay::Unsupported;
    btScalar enter = 0, exit = tMax;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0) {
            if (btFabs(p[a]) > h[a]) return ShapeRay::Miss;
            continue;
        }
        const btScalar inv = 1 / d[a];
        btScalar nearT = (-h[a] - p[a]) * inv, farT = (h[a] - p[a]) * inv;
        if (nearT > farT) std::swap(nearT, farT);
        if (nearT > enter) enter = nearT, axis = a;
        if (farT < exit) exit = farT;
        if (enter > exit) return ShapeRay::Miss;
    }
    if (axis < 0 || enter >= tMax) return ShapeRay::Miss;
    t = enter;
    n.setZero();
    n[axis] = d[axis] > 0 ? -1 : 1;
    return ShapeRay::Hit;
}

// A capsule is a cylinder between two spheres: the first of the three entered is where the ray enters it.
ShapeRay RayCapsule(const btVector3& p, const btVector3& d, btScalar r, btScalar halfHeight, int axis, btScalar tMax,
                    btScalar& t, btVector3& n) {
    btVector3 off = p;
    off[axis] -= btClamped(p[axis], -halfHeight, halfHeight);
    if (off.length2() <= r * r) return ShapeRay::Unsupported;
    bool found = false;
    btScalar best = tMax;
    btVector3 pl = p, dl = d;
    pl[axis] = 0;
    dl[axis] = 0;
    const btScalar a = dl.dot(dl);
    if (a > 1e-12f) {  // not along the axis: the side can be hit; same closest-approach form as for a sphere
        const btScalar closest = -pl.dot(dl) / a, miss2 = (pl + dl * closest).length2();
        if (closest > 0 && miss2 <= r * r) {
            const btScalar side = closest - btSqrt((r * r - miss2) / a);
            if (side >= 0 && side < best && btFabs(p[axis] + side * d[axis]) <= halfHeight) best = side, found = true;
        }
    }
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 c = p;
        c[axis] -= end;
        btScalar cap;
        if (RaySphere(c, d, r, best, cap)) best = cap, found = true;
    }
    if (!found) return ShapeRay::Miss;
    t = best;
    n = p + d * t;
    n[axis] -= btClamped(n[axis], -halfHeight, halfHeight);
    n.normalize();
    return ShapeRay::Hit;
}

// Unsupported for other shapes and for rays that start inside: those keep the library's answer.
ShapeRay RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& delta,
                  btScalar tMax, btScalar& t, btVector3& normal) {
    const btVector3 p = pose.invXform(from);
    const btVector3 d = delta * pose.getBasis();  // rotated into the shape's frame
    btVector3 n;
    ShapeRay result = ShapeRay::Unsupported;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            if (p.length2() <= r * r) return ShapeRay::Unsupported;
            if (!RaySphere(p, d, r, tMax, t)) return ShapeRay::Miss;
            n = (p + d * t) / r;
            result = ShapeRay::Hit;
            break;
        }
        case BOX_SHAPE_PROXYTYPE:
            result = RayBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), tMax, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            result = RayCapsule(p, d, c.getRadius(), c.getHalfHeight(), c.getUpAxis(), tMax, t, n);
            break;
        }
        default:
            break;
    }
    if (result == ShapeRay::Hit) normal = pose.getBasis() * n;
    return result;
}

// Reports the exact hits of one object to the callback; false when the library has to answer for it instead.
bool ExactRay(btCollisionObject& object, const btVector3& from, const btVector3& delta,
              btCollisionWorld::RayResultCallback& cb) {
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
        const btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
        const ShapeRay r = RayShape(*compound.getChildShape(i), pose, from, delta, cb.m_closestHitFraction, t, normal);
        if (r == ShapeRay::Unsupported) return false;  // hits already reported come again, which the callback absorbs
        if (r == ShapeRay::Hit) {
            btCollisionWorld::LocalShapeInfo part{-1, i};  // the child index, as the library reports it
            btCollisionWorld::LocalRayResult result(&object, &part, normal, t);
            cb.addSingleResult(result, true);
        }
    }
    return true;
}

// Where the ray, as from + t * delta, enters an AABB at or before tMax. Branch-free: tree nodes come in no order.
bool RayEntersBox(const btVector3& from, const btVector3& inverse, const btDbvtVolume& box, btScalar tMax,
                  btScalar& enter) {
    const btVector3 a = (box.Mins() - from) * inverse, b = (box.Maxs() - from) * inverse;
    const btScalar t0 = std::max(std::max(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                 std::max(std::min(a.z(), b.z()), btScalar(0)));
    const btScalar t1 = std::min(std::min(std::max(a.x(), b.x()), std::max(a.y(), b.y())),
                                 std::min(std::max(a.z(), b.z()), tMax));
    enter = t0;
    return t0 <= t1;
}

}  // namespace

// The broad phase's own ray walk visits every node the whole ray crosses, in no order, and runs the general convex
// cast on each candidate. This one takes the nearer child first and skips nodes beyond the closest hit so far.
void PhysicsWorldImpl::RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
    const btVector3 delta = to - from;
    btVector3 inverse;
    for (int a = 0; a < 3; ++a) inverse[a] = delta[a] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / delta[a];
    const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    for (btDbvt& set : _broadphase.m_sets) {
        btScalar enter = 0;
        if (!set.m_root || !RayEntersBox(from, inverse, set.m_root->volume, cb.m_closestHitFraction, enter)) continue;
        _rayStack.clear();
        _rayStack.push_back({set.m_root, enter});
        while (!_rayStack.empty()) {
            const RayNode top = _rayStack.back();
            _rayStack.pop_back();
            if (top.enter >= cb.m_closestHitFraction) continue;  // a nearer hit came since it was pushed
            const btDbvtNode* node = top.node;
            if (node->isleaf()) {
                auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
                auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (cb.needsCollision(proxy) && !ExactRay(*object, from, delta, cb))
                    btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                                    object->getWorldTransform(), cb);
                if (cb.m_closestHitFraction <= 0) return;
                continue;
            }
            btScalar t0 = 0, t1 = 0;
            const bool in0 = RayEntersBox(from, inverse, node->childs[0]->volume, cb.m_closestHitFraction, t0);
            const bool in1 = RayEntersBox(from, inverse, node->childs[1]->volume, cb.m_closestHitFraction, t1);
            if (in0 && in1) {
                const int nearer = t1 < t0 ? 1 : 0;  // pushed last, taken first
                _rayStack.push_back({node->childs[1 - nearer], nearer ? t0 : t1});
                _rayStack.push_back({node->childs[nearer], nearer ? t1 : t0});
            } else if (in0) {
                _rayStack.push_back({node->childs[0], t0});
            } else if (in1) {
                _rayStack.push_back({node->childs[1], t1});
            }
        }
    }
}

bool PhysicsWorldImpl::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t mask,
                               QueryTriggers t) {
    Sync(false);
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    RayCallback cb(this, origin, dir, std::min(maxDistance, kMaxRay), mask, t);
    cb.Reset();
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
    cb.buffer = buffer;
    cb.capacity = capacity;
    cb.Reset();
    RayTest(cb.from, cb.to, cb);
    return cb.count;
}

int PhysicsWorldImpl::Overlap(btConvexShape& shape, const btTransform& pose, Collider** buffer, int capacity,
                              uint32_t mask, QueryTriggers t) {
    Sync(false);
    if (!buffer || capacity <= 0) return 0;
    _queryObject.setCollisionShape(&shape);
    _queryObject.setWorldTransform(pose);
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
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
        if (cb.count >= capacity) break;
        if (o->getUserIndex() == kColliderRecord) {
            const Collider& c = *static_cast<const ColliderRecord*>(o->getUserPointer())->collider;
            if (!Accepts(c, mask, t)) continue;
        }
        _world.contactPairTest(&_queryObject, const_cast<btCollisionObject*>(o), cb);
    }
    return cb.count;
}

int PhysicsWorldImpl::OverlapSphere(Vector3 c, float r, Collider** buffer, int capacity, uint32_t mask,
                                    QueryTriggers t) {
    _querySphere.setUnscaledRadius(std::max(r, 1e-4f));
    return Overlap(_querySphere, btTransform(btQuaternion::getIdentity(), ToBt(c)), buffer, capacity, mask, t);
}

int PhysicsWorldImpl::OverlapBox(Vector3 c, Vector3 half, Quaternion q, Collider** buffer, int capacity, uint32_t mask,
                                 QueryTriggers t) {
    const Vector3 h = Abs(half);
    _queryBox.setLocalScaling(btVector3(std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)));
    return Overlap(_queryBox, btTransform(ToBt(q.normalized()), ToBt(c)), buffer, capacity, mask, t);
}

SweepResult PhysicsWorldImpl::Sweep(const btConvexShape& shape, Vector3 from, Vector3 to, Quaternion rotation,
                                    uint32_t mask, QueryTriggers t, const btCollisionObject* exclude,
                                    const SceneObject* excludeBelow) {
    Sync(false);
    SweepCallback cb;
    cb.impl = this;
    cb.mask = mask;
    cb.triggers = t;
    cb.exclude = exclude;
    cb.excludeBelow = excludeBelow;
    cb.direction = ToBt(to - from);
    if (cb.direction.length2() < 1e-12f) return {};
    const btQuaternion q = ToBt(rotation);
    _world.convexSweepTest(&shape, btTransform(q, ToBt(from)), btTransform(q, ToBt(to)), cb, 0.0f);
    return cb.result;
}

bool PhysicsWorldImpl::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                                  uint32_t mask, QueryTriggers t) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kMaxRay);
    btSphereShape sphere(std::max(radius, 1e-4f));
    const SweepResult r = Sweep(sphere, origin, origin + dir * length, Quaternion::identity(), mask, t, nullptr);
    if (!r.hit) return false;
    hit = RaycastHit{r.point, r.normal, r.fraction * length, r.collider};
    return true;
}

bool PhysicsWorldImpl::CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance,
                                   RaycastHit& hit, uint32_t mask, QueryTriggers t) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kMaxRay);
    const Vector3 axis = p2 - p1;
    const Quaternion rotation =
        axis.sqrMagnitude() > 1e-10f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
    btCapsuleShape capsule(std::max(radius, 1e-4f), axis.magnitude());
    const Vector3 mid = (p1 + p2) * 0.5f;
    const SweepResult r = Sweep(capsule, mid, mid + dir * length, rotation, mask, t, nullptr);
    if (!r.hit) return false;
    hit = RaycastHit{r.point, r.normal, r.fraction * length, r.collider};
    return true;
}

}  // namespace engine::detail
