/*
 * These tests sweep spheres and capsules through a small scene and check which collider is
 * reported, how far the shape travelled and where it touched. The first two tests fill a table of
 * casts and hand it to one runner, which picks the query, compares the hit with the row and then
 * checks the contact geometry independently of the expected numbers. The last test calls the
 * queries directly, because it starts shapes inside or against boxes and moves a box between
 * casts. Expected distances are those of the shape's centre line, so a box face at z 4.5 is met by
 * a radius of 0.5 after 4.0.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "PhysicsTestSupport.h"

namespace physicstest {

namespace {

// Distance from p to the segment a-b.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A sphere is passed as a segment with equal ends, so len2 is 0; t then stays 0 and the result
    // is the distance to a, instead of a division of 0 by 0.
    const float t = len2 > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector3::Distance(p, a + ab * t);
}

// The point lies on the surface of the collider hit and touches the swept shape where the distance puts it.
void ExpectConsistentHit(const RaycastHit& hit, Vector3 p1, Vector3 p2, float radius, Vector3 direction) {
    const Vector3 dir = direction.normalized();
    // hit.distance is measured in world units even when the cast direction is longer than 1, so it
    // must scale the unit vector. With a direction of {0, 0, 2} and a distance of 4 the shape has
    // moved 4, not 8.
    const Vector3 shift = dir * hit.distance;
    EXPECT_NEAR(SegmentDistance(hit.point, p1 + shift, p2 + shift), radius, 0.02f);
    // The limit is well short of -1 because a glancing touch has a slanted normal: for Grazed it
    // is about -0.41 / 0.9 = -0.46 along the cast.
    EXPECT_LT(Vector3::Dot(hit.normal, dir), -0.1f) << "the normal faces the cast";
    EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-3f);
    // Only the position is subtracted, so these checks hold for colliders that are centred on
    // their object, unrotated and unscaled, as in the tables here.
    const Vector3 local = hit.point - hit.GetTransform()->Position();
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(hit.collider)) {
        EXPECT_NEAR(local.magnitude(), sphere->radius, 0.02f);
    } else {
        const auto* box = dynamic_cast<const BoxCollider*>(hit.collider);
        ASSERT_NE(box, nullptr);
        const Vector3 half = box->size * 0.5f;
        // The box checks are upper bounds on each axis, so they do not tell a face from the
        // interior; the radius check above ties the point to the swept shape.
        EXPECT_LT(std::fabs(local.x), half.x + 0.02f);
        EXPECT_LT(std::fabs(local.y), half.y + 0.02f);
        EXPECT_LT(std::fabs(local.z), half.z + 0.02f);
    }
}

struct CastCase {
    const char* label;
    Vector3 p1, p2;  // equal for a sphere
    float radius;
    Vector3 direction;
    float maxDistance;
    uint32_t mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;        // of the shape's travel
};

void RunCases(PhysicsWorld& physics, const CastCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const CastCase& c = cases[i];
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        // Equal ends choose SphereCast, so a table row needs no separate field for the kind of
        // shape.
        const bool sphere = c.p1 == c.p2;
        const bool found = sphere ? physics.SphereCast(c.p1, c.radius, c.direction, c.maxDistance, hit, c.mask, c.triggers)
                                  : physics.CapsuleCast(c.p1, c.p2, c.radius, c.direction, c.maxDistance, hit, c.mask,
                                                        c.triggers);
        // A mismatch ends the whole run, and later rows are not tried. The name is read from the
        // hit only when something was found.
        ASSERT_EQ(found, c.expected != nullptr) << (found ? hit.GetSceneObject()->GetName() : std::string("no hit"));
        // Rows that rightly find nothing stop here, since expected is null and hit holds no result
        // to compare.
        if (!found) continue;
        EXPECT_EQ(hit.GetSceneObject()->GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        ExpectConsistentHit(hit, c.p1, c.p2, c.radius, c.direction);
    }
}

}  // namespace

using ShapeCastTest = PhysicsFixture;

TEST_F(ShapeCastTest, SphereCastFindsTheNearestHitWithinMaskTriggersAndLength) {
    // The front faces lie half a unit before the centres: Trigger at z 2.5, Near at 4.5, Far at
    // 9.5. A radius of 0.5 therefore travels 2, 4 and 9, and a radius of 1.5 reaches Far after 8.
    Box("Trigger", {0, 0, 3}, Vector3::one(), 0, true);
    Box("Near", {0, 0, 5}, Vector3::one(), 1);
    Box("Far", {0, 0, 10}, Vector3::one(), 0);
    // Above the line of a ray from the origin, within reach of a sphere of radius 0.5: the centres are 0.9 apart
    // at the touch, 0.8 up and so sqrt(0.17) back along z.
    SceneObject& grazed = SceneObject::Create("Grazed");
    // A layer of its own lets the other rows mask this sphere out; otherwise its touch at about
    // 2.59 would come before Near's at 4.
    grazed.SetLayer(2);
    grazed.GetTransform().SetPosition({0, 0.8f, 3});
    grazed.AddComponent<SphereCollider>().radius = 0.4f;
    grazed.GetComponent<SphereCollider>()->RefreshShape();
    const Vector3 o{0, 0, 0}, fwd{0, 0, 2};  // the direction need not be unit length
    const uint32_t notGrazed = (1u << 0) | (1u << 1);
    const CastCase cases[] = {
        {"swept radius reaches what a ray misses", o, o, 0.5f, fwd, 100.0f, kAllLayers, QueryTriggers::Ignore, "Grazed",
         3.0f - std::sqrt(0.17f)},
        {"nearest solid", o, o, 0.5f, fwd, 100.0f, notGrazed, QueryTriggers::Ignore, "Near", 4.0f},
        {"layer mask skips Near", o, o, 0.5f, fwd, 100.0f, 1u << 0, QueryTriggers::Ignore, "Far", 9.0f},
        {"triggers when asked", o, o, 0.5f, fwd, 100.0f, notGrazed, QueryTriggers::Collide, "Trigger", 2.0f},
        {"no collider on the layer", o, o, 0.5f, fwd, 100.0f, 1u << 3, QueryTriggers::Collide, nullptr, 0.0f},
        {"stops short of the contact", o, o, 0.5f, fwd, 3.9f, notGrazed, QueryTriggers::Ignore, nullptr, 0.0f},
        {"just reaches the contact", o, o, 0.5f, fwd, 4.1f, notGrazed, QueryTriggers::Ignore, "Near", 4.0f},
        {"larger radius touches sooner", o, o, 1.5f, fwd, 100.0f, 1u << 0, QueryTriggers::Ignore, "Far", 8.0f},
    };
    RunCases(physics, cases, std::size(cases));
}

TEST_F(ShapeCastTest, CapsuleCastSweepsItsWholeLengthInAnyOrientation) {
    Box("Trigger", {0, 1, 2}, Vector3::one(), 0, true);
    Box("High", {0, 2.2f, 4}, Vector3::one(), 1);  // only a capsule reaching above y 1.7 hits it
    Box("Low", {0, 0, 6}, Vector3::one(), 0);
    // Side spans x 0.9 to 1.3 with its near face at z -2.8, so the end at x 1 with radius 0.2
    // meets it after 2.6.
    Box("Side", {1.1f, 0, -3}, {0.4f, 0.4f, 0.4f}, 2);  // only the end of a capsule lying along X reaches it
    const Vector3 bottom{0, 0, 0}, top{0, 2, 0}, left{-1, 0, 0}, right{1, 0, 0};
    const CastCase cases[] = {
        {"upright: the top end hits first", bottom, top, 0.3f, {0, 0, 1}, 100.0f, kAllLayers, QueryTriggers::Ignore,
         "High", 3.2f},
        {"ends given the other way round", top, bottom, 0.3f, {0, 0, 1}, 100.0f, kAllLayers, QueryTriggers::Ignore,
         "High", 3.2f},
        {"triggers when asked", bottom, top, 0.3f, {0, 0, 1}, 100.0f, kAllLayers, QueryTriggers::Collide, "Trigger",
         1.2f},
        {"layer mask skips High", bottom, top, 0.3f, {0, 0, 1}, 100.0f, 1u << 0, QueryTriggers::Ignore, "Low", 5.2f},
        {"stops short of the contact", bottom, top, 0.3f, {0, 0, 1}, 3.1f, 1u << 1, QueryTriggers::Ignore, nullptr,
         0.0f},
        {"a short capsule passes under High", bottom, {0, 0.5f, 0}, 0.3f, {0, 0, 1}, 100.0f, 1u << 1,
         QueryTriggers::Ignore, nullptr, 0.0f},
        {"lying along X: its end hits Side", left, right, 0.2f, {0, 0, -1}, 100.0f, kAllLayers, QueryTriggers::Ignore,
         "Side", 2.6f},
        {"lying along X, Side masked out", left, right, 0.2f, {0, 0, -1}, 100.0f, ~(1u << 2), QueryTriggers::Ignore,
         nullptr, 0.0f},
    };
    RunCases(physics, cases, std::size(cases));
}

TEST_F(ShapeCastTest, CastsSkipWhatTheyStartInsideAndSeeBodiesAndMovedColliders) {
    // The casts from the origin begin wholly inside this box, whose faces are at 1 on each axis,
    // and must pass through it to Near: 4.5 - 0.25 = 4.25.
    Box("Start", {0, 0, 0}, {2, 2, 2});
    Box("Near", {0, 0, 5}, Vector3::one());
    Rigidbody& crate = DynamicBox("Crate", {3, 0, 5});
    crate.useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.GetSceneObject()->GetName(), "Near");
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    ASSERT_TRUE(physics.CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.GetSceneObject()->GetName(), "Near");
    // Touching Near's face (z 4.5) and moving off it: the surface is being left, so Start, behind, is what it hits.
    ASSERT_TRUE(physics.SphereCast({0, 0, 4.25f}, 0.25f, {0, 0, -1}, 100.0f, hit));
    EXPECT_EQ(hit.GetSceneObject()->GetName(), "Start");
    // Start's face is at z 1, so the centre stops at 1.25, having come 3.0 from 4.25.
    EXPECT_NEAR(hit.distance, 3.0f, 0.02f);

    ASSERT_TRUE(physics.SphereCast({3, 0, 0}, 0.25f, {0, 0, 1}, 100.0f, hit)) << "a rigid body's collider";
    EXPECT_EQ(hit.collider, crate.GetSceneObject().GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);

    // Near's face moves to z 7.5, and the cast itself has to notice the new transform: 7.5 - 0.25
    // = 7.25.
    world.FindObject("Near")->GetTransform().SetPosition({0, 0, 8});  // no step in between
    ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 7.25f, 0.02f);
}

}  // namespace physicstest
