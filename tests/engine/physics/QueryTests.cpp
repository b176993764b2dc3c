/*
 * Checks rays, sphere casts and overlaps against box, sphere, capsule and mesh colliders, with
 * expected distances worked out from the geometry. Apart from one explicit sync, the tests never
 * step or synchronise the world: a query has to notice by itself that a transform, parent, layer,
 * active state or shape has changed since the last one. Tables of cases cover masks, trigger
 * choice and capacity. Results on flat, round and turned surfaces are held to tenths of a
 * millimetre where exact hits are expected.
 */
#include <cmath>
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "PhysicsTestSupport.h"

namespace physicstest {

using RaycastTest = PhysicsFixture;
using OverlapTest = PhysicsFixture;
using ColliderTest = PhysicsFixture;
using MeshColliderTest = PhysicsFixture;

// The cubes show their front faces at 2.5, 4.5 and 9.5, half a metre before their centres. A
// nearer cube that the mask or the trigger choice rules out must not hide the one behind it: with
// layer 0 alone the ray passes through Near and reports Far.
TEST_F(RaycastTest, NearestHitWithinTheMaskAndTriggerChoiceWins) {
    Box("Trigger", {0, 0, 3}, Vector3::one(), 0, true);
    Box("Near", {0, 0, 5}, Vector3::one(), 1);
    Box("Far", {0, 0, 10}, Vector3::one(), 0);
    struct Case {
        uint32_t mask;
        QueryTriggers triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {kAllLayers, QueryTriggers::Ignore, "Near", 4.5f},
        {1u << 0, QueryTriggers::Ignore, "Far", 9.5f},
        {kAllLayers, QueryTriggers::Collide, "Trigger", 2.5f},
        {1u << 1, QueryTriggers::Collide, "Near", 4.5f},
        {1u << 2, QueryTriggers::Collide, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.GetSceneObject()->GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin along +Z, so the z of the point and the distance are the
        // same number.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit.GetTransform(), &hit.collider->GetTransform());
    }
    RaycastHit hit;
    // Near's face is at 4.5, just out of reach. The trigger at 2.5 is within it, so this also
    // needs triggers to be ignored by default.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit)) << "beyond maxDistance";
}

TEST_F(RaycastTest, AllReturnsNearestFirstAndRespectsCapacity) {
    // Built from far to near, B0 at z 10 down to B3 at z 4, so results in order of creation would
    // fail.
    for (int i = 0; i < 4; ++i) Box("B" + std::to_string(i), {0, 0, 10.0f - 2.0f * static_cast<float>(i)}, Vector3::one());
    RaycastHit hits[8];
    ASSERT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, hits, 8), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[i].GetSceneObject()->GetName(), "B" + std::to_string(3 - i));
    RaycastHit two[2];
    // With room for two, the nearest two must be kept, not the first two that happen to be found.
    ASSERT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, two, 2), 2);
    EXPECT_EQ(two[0].GetSceneObject()->GetName(), "B3");
    EXPECT_EQ(two[1].GetSceneObject()->GetName(), "B2");
    // The front faces are at 3.5, 5.5, 7.5 and 9.5, so 6 m reach two of them.
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 6.0f, hits, 8), 2) << "only what lies within maxDistance";
}

// Rays that cross a turned box's bounds but pass beside the box itself: an approximate ray test reports hits there,
// tens of centimetres off the box.
TEST_F(RaycastTest, RaysPastATurnedBoxMissItAndThoseAimedAtItHitItsFaceExactly) {
    // Turned 45 degrees about up, the cube fills only the middle of its square bounds and leaves
    // the four corners empty; the missing rays cross those corners.
    Box("Turned", {0, 0, 0}, Vector3::one()).GetTransform().SetRotation(Quaternion::AngleAxis(45.0f, Vector3::up()));
    const float h = std::sqrt(0.5f);  // the corners in XZ are h from the centre
    struct Case {
        Vector3 origin, direction;
        bool hits;
        Vector3 point, normal;
    };
    // For a hit at z = 0.2 the face -x + z = 0.5 / h gives x = 0.2 - 0.707 = -0.507, so the ray
    // from x = -2 travels 1.493. The downward ray meets the top at y = 0.5, which the turn does
    // not change.
    const Case cases[] = {
        {{-1.5f, -1, 0}, {4, 1, -1}, false, {}, {}},  // 5.6 cm clear of an edge
        {{0, 1, 1.5f}, {-1, -1, -4}, false, {}, {}},
        {{1.5f, 1, 0}, {-4, -1, 1}, false, {}, {}},
        {{-2, 0, 0.2f}, {1, 0, 0}, true, {0.2f - 0.5f / h, 0, 0.2f}, {-h, 0, h}},  // on the face -x + z = 0.5 / h
        {{-2, 0, -0.2f}, {1, 0, 0}, true, {0.2f - 0.5f / h, 0, -0.2f}, {-h, 0, -h}},  // on the face -x - z = 0.5 / h
        {{0.1f, 3, 0.1f}, {0, -1, 0}, true, {0.1f, 0.5f, 0.1f}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = physics.Raycast(c.origin, c.direction, 10.0f, hit);
        ASSERT_EQ(found, c.hits) << c.origin.x << "," << c.origin.y << "," << c.origin.z << " hit at " << hit.point.x
                                 << "," << hit.point.y << "," << hit.point.z;
        if (!found) continue;
        EXPECT_LT(Vector3::Distance(hit.point, c.point), 1e-4f) << hit.point.x << "," << hit.point.z;
        EXPECT_LT(Vector3::Distance(hit.normal, c.normal), 1e-4f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.origin, c.point), 1e-4f);
    }
}

// The shapes stand 10 m apart along z and the rays reach 8 m, so a ray that misses its own shape
// cannot be rescued by the next one.
TEST_F(RaycastTest, RotatedScaledAndBodyShapesAreHitOnTheirSurface) {
    SceneObject& ball = SceneObject::Create("Ball");
    ball.GetTransform().SetPosition({0, 0, 10});
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    SceneObject& pill = SceneObject::Create("Pill");  // lies along X, turned to lie along Z: its ends span z 19..21
    pill.GetTransform().SetPosition({0, 0, 20});
    pill.GetTransform().SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up()));
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.direction = 0;
    // The height includes both caps. With the cap radius of 0.5 that the expected distances imply,
    // the cap centres lie 1 m from the middle and the tips 1.5 m: z 18.5 and 21.5 once turned.
    capsule.height = 3.0f;
    capsule.RefreshShape();
    BoxCollider& plank = Box("Plank", {0, 0, 30}, {2, 1, 1});  // turned to lie along Z: z 29..31
    plank.GetTransform().SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up()));
    SceneObject& egg = SceneObject::Create("Egg");  // radius 0.5 under a scale whose largest axis is 3
    egg.GetTransform().SetPosition({0, 0, 40});
    // A sphere cannot be stretched, so the largest scale sets its radius: 0.5 * 3 = 1.5. It is
    // therefore met at z 38.5, 3.5 m from the ray's start, though the scale along the ray is only
    // 1.
    egg.GetTransform().SetLocalScale({1, 3, 1});
    egg.AddComponent<SphereCollider>().radius = 0.5f;
    Rigidbody& body = DynamicBox("Body", {0, 0, 50});
    body.useGravity = false;
    // The hit has to name this child, not the body above it, even though both shapes belong to one
    // rigidbody.
    SceneObject& part = SceneObject::Create("Part", &body.GetSceneObject());  // a second shape of the body
    part.GetTransform().SetLocalPosition({0, 2, 0});
    part.AddComponent<SphereCollider>().radius = 0.5f;

    struct Case {
        Vector3 origin, direction;
        const char* expected;
        float distance;
        Vector3 normal;
    };
    // Off the centre by 0.3, the surface of a sphere of radius 0.5 lies 0.4 before its middle. For
    // Ball that is 10 - 0.4 - 5 = 4.6 with the normal (0.3, 0, -0.4) / 0.5 = (0.6, 0, -0.8).
    // Pill's cap, centred at z 19, gives 19 - 0.4 - 15 = 3.6 in the same way.
    const Case cases[] = {
        {{0.3f, 0, 5}, {0, 0, 1}, "Ball", 4.6f, {0.6f, 0, -0.8f}},
        {{0, 0, 15}, {0, 0, 1}, "Pill", 3.5f, {0, 0, -1}},               // the end cap
        {{0.3f, 0, 15}, {0, 0, 1}, "Pill", 3.6f, {0.6f, 0, -0.8f}},      // off centre on the cap
        {{5, 0, 20.5f}, {-1, 0, 0}, "Pill", 4.5f, {1, 0, 0}},           // the side
        {{0, 0.6f, 15}, {0, 0, 1}, nullptr, 0, {}},                      // above it
        {{0, 0, 25}, {0, 0, 1}, "Plank", 4.0f, {0, 0, -1}},
        {{0, 0, 35}, {0, 0, 1}, "Egg", 3.5f, {0, 0, -1}},
        {{0, 2, 45}, {0, 0, 1}, "Part", 4.5f, {0, 0, -1}},
        {{0, 0, 45}, {0, 0, 1}, "Body", 4.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = physics.Raycast(c.origin, c.direction, 8.0f, hit);
        ASSERT_EQ(found, c.expected != nullptr) << c.origin.z << " " << c.origin.x << "," << c.origin.y;
        if (!found) continue;
        EXPECT_EQ(hit.GetSceneObject()->GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.expected;
        EXPECT_LT(Vector3::Distance(hit.normal, c.normal), 1e-4f) << c.expected;
        // The directions in the table have unit length, so origin plus direction times distance is
        // the expected point.
        EXPECT_LT(Vector3::Distance(hit.point, c.origin + c.direction * c.distance), 1e-4f) << c.expected;
    }
}

TEST_F(OverlapTest, SphereAndBoxCountEachColliderOnceWithinCapacity) {
    Box("A", {0, 0, 0}, Vector3::one());
    Box("B", {1.2f, 0, 0}, Vector3::one(), 1);
    Box("Far", {10, 0, 0}, Vector3::one());
    Box("T", {0, 1.2f, 0}, Vector3::one(), 0, true);
    Collider* buffer[8];
    // A ends at x = 0.5 and B begins at 0.7, so a sphere of 0.5 around 0.6 reaches both.
    EXPECT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 0.5f, buffer, 8), 2);
    EXPECT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 0.5f, buffer, 8, 1u << 1), 1);
    EXPECT_EQ(buffer[0]->GetName(), "B");
    EXPECT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 0.5f, buffer, 1), 1) << "capacity caps the count";
    EXPECT_EQ(physics.OverlapSphere({0, 0.6f, 0}, 0.3f, buffer, 8), 1);
    // The small sphere spans y from 0.3 to 0.9 and touches A and the trigger T, which begins at
    // 0.7; T counts only when triggers are asked for.
    EXPECT_EQ(physics.OverlapSphere({0, 0.6f, 0}, 0.3f, buffer, 8, kAllLayers, QueryTriggers::Collide), 2);
    EXPECT_EQ(physics.OverlapBox({5, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::identity(), buffer, 8), 0);
    // The second argument holds half extents: 5 around x = 5 covers 0 to 10, which takes in A, B
    // and the near side of Far.
    EXPECT_EQ(physics.OverlapBox({5, 0, 0}, {5.0f, 0.5f, 0.5f}, Quaternion::identity(), buffer, 8), 3);
}

// The cube's centre is 2.83 from the origin along the diagonal, within reach of a thin bar 3 long
// each way. Unturned, the bar stays within 0.1 of the x axis and misses it.
TEST_F(OverlapTest, RotatedBoxReachesWhereTheAxisAlignedOneDoesNot) {
    Box("Corner", {2, 2, 0}, {0.5f, 0.5f, 0.5f});
    Collider* buffer[4];
    const Vector3 half{3.0f, 0.1f, 0.1f};
    EXPECT_EQ(physics.OverlapBox({0, 0, 0}, half, Quaternion::identity(), buffer, 4), 0);
    // One of the two turns points at the cube and the other away from it, so the sum is 1
    // whichever way a positive angle turns.
    EXPECT_EQ(physics.OverlapBox({0, 0, 0}, half, Quaternion::AngleAxis(45.0f, Vector3::forward()), buffer, 4) +
                  physics.OverlapBox({0, 0, 0}, half, Quaternion::AngleAxis(-45.0f, Vector3::forward()), buffer, 4),
              1);
    // The cube's top is at 2.25. The first sphere reaches down to 2.2 and touches it, the second
    // only to 2.4.
    EXPECT_TRUE(physics.CheckSphere({2, 2.4f, 0}, 0.2f));
    EXPECT_FALSE(physics.CheckSphere({2, 2.6f, 0}, 0.2f));
    EXPECT_FALSE(physics.CheckSphere({2, 2.4f, 0}, 0.2f, 1u << 3));
}

TEST_F(ColliderTest, MovedByItsTransformIsHitByTheNextQueryInTheSameFrame) {
    BoxCollider& box = Box("Mover", {0, 0, 5}, Vector3::one());
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({0, 0, 20});
    RaycastHit hit;
    // Returns -1 for a miss, which no hit can give, since the rays start at z = 0 and run along
    // +Z.
    auto hitZ = [&](Vector3 origin) { return physics.Raycast(origin, {0, 0, 1}, 100.0f, hit) ? hit.point.z : -1.0f; };
    ASSERT_NEAR(hitZ({0, 0, 0}), 4.5f, 1e-3f);
    box.GetTransform().SetPosition({3, 0, 7});  // teleported
    EXPECT_FLOAT_EQ(hitZ({0, 0, 0}), -1.0f);
    EXPECT_NEAR(hitZ({3, 0, 0}), 6.5f, 1e-3f);
    // False keeps the local position, so the box jumps with its new parent: 20 + 7 - 0.5 = 26.5.
    box.GetSceneObject().SetParent(&parent, false);  // local (3,0,7) under a parent at z 20
    EXPECT_NEAR(hitZ({3, 0, 0}), 26.5f, 1e-3f);
    // The scale stretches the offset and the box alike: the centre moves to 20 + 2 * 7 = 34 and
    // half the depth becomes 1, hence 33.
    parent.GetTransform().SetLocalScale({1, 1, 2});
    EXPECT_NEAR(hitZ({3, 0, 0}), 33.0f, 1e-3f) << "scale of the parent applies";
    parent.SetActive(false);
    EXPECT_FLOAT_EQ(hitZ({3, 0, 0}), -1.0f);
    // Moved while inactive, so the new place has to be picked up on activation: 14 - 1 = 13, with
    // the scale still in force.
    parent.GetTransform().SetPosition({0, 0, 0});
    parent.SetActive(true);  // re-activated somewhere else, as a pool does
    EXPECT_NEAR(hitZ({3, 0, 0}), 13.0f, 1e-3f);
}

// A layer change moves no transform, yet every query must judge the collider by its new layer at once.
TEST_F(ColliderTest, LayerChangedWithoutAMoveIsSeenByTheNextQuery) {
    BoxCollider& box = Box("Box", {0, 0, 5}, Vector3::one(), 0);
    Box("Wall", {0, 0, 20}, {4, 4, 1}, 1);  // the stale layer must not hide what lies behind
    struct Query {
        const char* name;
        std::function<bool(uint32_t)> findsBox;
    };
    RaycastHit hit;
    RaycastHit all[4];
    Collider* found[4];
    // The queries share the result variables above, and the && makes sure they are read only after
    // a hit. Each answers whether the box itself was found; a hit on the wall counts as no.
    const Query queries[] = {
        {"Raycast", [&](uint32_t m) { return physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, m) && hit.collider == &box; }},
        {"RaycastAll", [&](uint32_t m) { return physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, all, 4, m) > 0 && all[0].collider == &box; }},
        {"SphereCast", [&](uint32_t m) { return physics.SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 100.0f, hit, m) && hit.collider == &box; }},
        {"OverlapSphere", [&](uint32_t m) { return physics.OverlapSphere({0, 0, 5}, 0.2f, found, 4, m) == 1 && found[0] == &box; }},
    };
    for (const Query& q : queries) {
        box.GetSceneObject().SetLayer(0);
        // Settles the physics on layer 0 first, so that the change that follows is the only thing
        // left for the query to notice.
        physics.SyncTransforms();
        ASSERT_TRUE(q.findsBox(1u << 0)) << q.name;
        box.GetSceneObject().SetLayer(6);
        EXPECT_TRUE(q.findsBox(1u << 6)) << q.name;
        EXPECT_FALSE(q.findsBox(1u << 0)) << q.name;
        // This mask admits the box's old layer and the wall's. A query still working with the old
        // layer would return the box, which stands in front.
        EXPECT_FALSE(q.findsBox((1u << 0) | (1u << 1))) << q.name;
    }
}

// Queries run straight after RefreshShape, with nothing moved in between to prompt a sync.
TEST_F(ColliderTest, ShapeRefreshedAtRunTimeIsSeenByTheNextQuery) {
    for (const bool onBody : {false, true}) {
        if (SceneObject* old = world.FindObject("Box")) world.DestroyImmediate(old);
        BoxCollider& box = Box("Box", {0, 0, 5}, Vector3::one());
        if (onBody) box.GetSceneObject().AddComponent<Rigidbody>().useGravity = false;
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit)) << onBody;
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << onBody;
        // Growing from 1 to 3 along z moves the front face from 4.5 to 3.5 and the back face from
        // 5.5 to 6.5. The ray from z = 8 then travels 1.5 to the back.
        box.size = {1, 1, 3};
        box.RefreshShape();
        ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit)) << onBody;
        EXPECT_NEAR(hit.distance, 3.5f, 1e-3f) << onBody;
        EXPECT_EQ(hit.collider, &box);
        ASSERT_TRUE(physics.Raycast({0, 0, 8}, {0, 0, -1}, 100.0f, hit)) << "its bounds grew too: " << onBody;
        EXPECT_NEAR(hit.distance, 1.5f, 1e-3f) << onBody;
    }
}

TEST_F(MeshColliderTest, RayHitsTheTrianglesFromEitherSideAndTheMeshFollowsItsTransform) {
    MeshCollider& mesh = Quad("Ground", {0, 1, 0}, 2, 2, 3);
    // The quad has four vertices, so index 99 points at none of them. It is added before
    // RefreshShape, which builds the shape from these lists.
    mesh.indices.insert(mesh.indices.end(), {0, 1, 99});  // a bad triangle is dropped, the rest kept
    mesh.GetTransform().SetLocalScale({2, 1, 2});          // spans -2..2 in X and Z
    mesh.RefreshShape();
    struct Case {
        Vector3 origin, direction;
        uint32_t mask;
        bool hits;
        float distance, normalY;
    };
    // The slanted direction (0, -1, 2) is not of unit length, yet the distance is expected in
    // metres: from y = 3 down 2 and along 4 gives the root of 4 + 16. The last case aims at the
    // mesh but masks out its layer 3.
    const Case cases[] = {
        {{1.5f, 5, 1.5f}, {0, -1, 0}, kAllLayers, true, 4.0f, 1.0f},    // inside only when scaled
        {{-1.5f, -5, 1.5f}, {0, 1, 0}, kAllLayers, true, 6.0f, -1.0f},  // from below: the normal faces the ray
        {{0, 3, -4}, {0, -1, 2}, kAllLayers, true, std::sqrt(20.0f), 1.0f},  // 2 down, 4 along
        {{2.5f, 5, 0}, {0, -1, 0}, kAllLayers, false, 0.0f, 0.0f},
        {{1.5f, 5, 1.5f}, {0, -1, 0}, ~(1u << 3), false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_EQ(physics.Raycast(c.origin, c.direction, 100.0f, hit, c.mask), c.hits) << c.origin.x << "," << c.origin.z;
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider, &mesh);
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.y, c.normalY, 1e-3f);
    }
    RaycastHit hit;
    ASSERT_TRUE(physics.SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 100.0f, hit));
    EXPECT_EQ(hit.collider, &mesh);
    // The sphere's centre stops one radius above the surface: 5 - 1 - 0.5 = 3.5. The tolerance is
    // wider than for the rays.
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);

    mesh.GetTransform().SetPosition({10, 1, 0});
    EXPECT_FALSE(physics.Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, 100.0f, hit)) << "moved away";
    // Moved by 10, the mesh spans x from 8 to 12, so the same spot on it is now at 11.5.
    ASSERT_TRUE(physics.Raycast({11.5f, 5, 1.5f}, {0, -1, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    for (Vector3& v : mesh.vertices) v.y = 0.5f;  // raised by half a metre in local space
    // Vertices are edited in place, so the refresh is what puts them into the shape; their local
    // 0.5 adds to the object's height of 1.
    mesh.RefreshShape();
    ASSERT_TRUE(physics.Raycast({11.5f, 5, 1.5f}, {0, -1, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

}  // namespace physicstest
