#pragma once
// Physics internals: the only header that names the physics library. Game code never includes it.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class Component;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

// userIndex of a collision object says which record its user pointer is; userIndex2 holds ObjectFlags.
enum RecordKind { kColliderRecord = 1, kBodyRecord = 2 };
enum ObjectFlags { kFlagDynamic = 1, kFlagTrigger = 2, kFlagController = 4 };

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btVector3> meshVertices;  // scaled copies the mesh shape points into
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionObject> object;  // when not part of a body's compound
    bool inWorld = false;
    BodyRecord* body = nullptr;  // compound owner
    uint64_t key = 0;
    Vector3 scale = Vector3::one();
    int layer = 0;
    bool controller = false;
    bool follower = false;  // standalone under a rigidbody: moves, so it is not static

    // The sync of one tree: the chain of parents alone (not their poses), and, for the first record on a tree's
    // root, that tree's colliders in tree order, up to a rigidbody if one is met (treeHasRigidbody). The list is
    // valid while treeGeneration is the world's.
    uint64_t lineage = 0;
    std::vector<ColliderRecord*> treeColliders;
    uint32_t treeGeneration = 0;
    bool treeHasRigidbody = false;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> members;  // compound child i is members[i]
    bool membersDirty = true;
    uint64_t key = 0;
    int layer = -1;
    bool kinematic = false;
    float mass = -1.0f;
    btVector3 velocityBeforeStep{0, 0, 0};  // contacts report the approach speed, not the resolved one
    uint64_t lineage = 0;  // the chain of parents alone: a body parented into a tree makes its list stale
};

struct SweepResult {
    bool hit = false;
    float fraction = 1.0f;
    Vector3 point, normal;
    Collider* collider = nullptr;
};

class PhysicsWorldImpl {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RefreshShape(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);

    void Sync(bool full);
    // After changes confined to root's tree, made while everything else was in sync (Transform::ChangeStamp()
    // was stampBefore): syncs that tree only. False, having done nothing the full sync would not redo, when
    // other changes are pending or the tree holds a rigidbody.
    bool SyncTree(const SceneObject& root, uint32_t stampBefore);
    void Step(float dt);

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t mask, QueryTriggers t);
    int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* buffer, int capacity,
                   uint32_t mask, QueryTriggers t);
    int Overlap(btConvexShape& shape, const btTransform& pose, Collider** buffer, int capacity, uint32_t mask,
                QueryTriggers t);
    int OverlapSphere(Vector3 c, float r, Collider** buffer, int capacity, uint32_t mask, QueryTriggers t);
    int OverlapBox(Vector3 c, Vector3 half, Quaternion q, Collider** buffer, int capacity, uint32_t mask,
                   QueryTriggers t);
    // Sweeps shape from -> to (centre positions, fixed orientation); exclude is never hit, nor any collider on a
    // descendant of excludeBelow.
    SweepResult Sweep(const btConvexShape& shape, Vector3 from, Vector3 to, Quaternion rotation, uint32_t mask,
                      QueryTriggers t, const btCollisionObject* exclude, const SceneObject* excludeBelow = nullptr);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                    uint32_t mask, QueryTriggers t);
    bool CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                     uint32_t mask, QueryTriggers t);

    // While a QueryRecorder lives on a thread, every query made on that thread grows its box by the box the query
    // searched (the broad phase's own), so that a change outside the box is known to change none of the answers.
    struct QueryBox {
        Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
        uint32_t layers = 0;  // searched by the queries; of the colliders, for a tree's box
        bool Empty() const { return lo.x > hi.x; }
    };
    class QueryRecorder {
    public:
        explicit QueryRecorder(QueryBox& into);
        ~QueryRecorder();  // writes the box: other threads' boxes may share its cache line
        QueryRecorder(const QueryRecorder&) = delete;
        QueryRecorder& operator=(const QueryRecorder&) = delete;

    private:
        QueryBox& _into;
        QueryBox _box;
    };
    // The box round the colliders under root where the queries find them, as of the last sync, and their layers:
    // false for a tree without a collider in the world. A tree holding a rigidbody gets a box round everything.
    bool TreeBox(const SceneObject& root, QueryBox& box);

    // The collider behind a collision object (child index for compounds), or nullptr.
    Collider* Resolve(const btCollisionObject* object, int childIndex) const;
    bool Accepts(const Collider& c, uint32_t mask, QueryTriggers t) const;
    // The queries' filter before the narrow phase: the live layer, not the proxy's group (a layer change moves no
    // transform, so no sync has refreshed the group), and a layer the query ignores costs no cast. A body's
    // children may sit on other layers; they are judged one by one when hit.
    bool Admits(const btCollisionObject& object, uint32_t mask, QueryTriggers t) const;
    const btCollisionObject* ObjectOf(const Collider& c) const;

    btVector3 gravity{0, -9.81f, 0};
    uint32_t matrix[32];
    void ApplyMatrixToAll();
    uint32_t MaskOf(int layer) const { return matrix[layer]; }

private:
    struct PairEvent;
    struct Pair {
        int lo = 0, hi = 0;  // instance ids of the two colliders, lo < hi
        Ref<Collider> a, b;  // a has id lo
        Ref<SceneObject> objA, objB;
        bool trigger = false;
        Vector3 point, normal;  // normal from b towards a
        Vector3 velA, velB;
    };

    void BuildShape(ColliderRecord& r);
    void RebuildShape(ColliderRecord& r);
    void Place(ColliderRecord& r);
    void Detach(ColliderRecord& r);
    void EnsureStandalone(ColliderRecord& r);
    void UpdateStandaloneFlags(ColliderRecord& r);
    void RebuildCompound(BodyRecord& b);
    void SyncCollider(ColliderRecord& r, bool structure);
    void ApplyBodyProps(BodyRecord& b);
    BodyRecord* OwnerBody(const ColliderRecord& r) const;
    void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb);
    // Visits, nearer first, the broad-phase leaves whose boxes grown by `grow` the segment from + t * delta enters
    // before `closest`, which the visits may lower; stops once it is 0.
    template <class Visit>
    void WalkSegment(const btVector3& from, const btVector3& delta, const btVector3& grow, const btScalar& closest,
                     Visit&& visit);
    void GatherContacts();
    void Deliver(const Pair& p, bool enter);
    void DeliverTo(SceneObject* self, Collider* selfCollider, const Ref<Collider>& other, const Pair& p, bool enter,
                   bool selfIsA);
    void ExitPairsOf(const Collider& c);
    Vector3 VelocityOf(const Collider& c) const;

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    } _filter;

    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    uint32_t _lastStamp = 0xFFFFFFFFu;
    bool _structureDirty = true;

    // Query scratch, reused so that queries allocate nothing.
    btSphereShape _querySphere{1.0f};
    btBoxShape _queryBox{btVector3(1, 1, 1)};
    btCollisionObject _queryObject;
    btAlignedObjectArray<const btDbvtNode*> _nodeStack;
    std::vector<const btCollisionObject*> _candidates;
    struct RayNode {
        const btDbvtNode* node;
        btScalar enter;  // fraction of the ray where it enters the node's box
    };

    std::vector<Pair> _previous, _current, _events;
    std::vector<Ref<Component>> _componentWalk;

    // Tree syncs: the lists of colliders under a root, kept on the root's first record so that a unit's move costs
    // its colliders, not a walk of its objects. All lists go stale together when colliders or bodies come or go or
    // a chain of parents changes, which the full sync that such a change forces sees.
    const std::vector<ColliderRecord*>& TreeColliders(const SceneObject& root, bool& hasRigidbody);
    bool GatherColliders(const SceneObject& o, std::vector<ColliderRecord*>& out);
    void NoteLineage(uint64_t& stored, uint64_t lineage);
    uint32_t _treeGeneration = 1;
    std::vector<ColliderRecord*> _unanchoredTree;  // for a root without a collider of its own
};

}  // namespace engine::detail
