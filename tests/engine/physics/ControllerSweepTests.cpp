// The exact sweep of a controller's upright capsule answers as the physics library's general cast does, where it
// answers at all (touching at the start included), and leaves the rest to the library.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/detail/ShapeSweeps.h"

namespace {

using engine::detail::ShapeRay;
using engine::detail::SweepUprightCapsule;
using engine::detail::UprightCapsule;

constexpr btScalar kRadius = 0.4f, kHalfHeight = 0.5f;  // a controller of radius 0.4 and height 1.8

// What the library's cast found. The fraction is the share of the sweep covered before contact;
// its default of 1 means that nothing stopped the sweep.
struct LibraryHit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal, point;
};

// Casts against one temporary object without a collision world, so the shape and pose of the case
// alone decide the result. The capsule's constructor takes the full distance between the cap
// centres, hence twice the half height: 1.0, not 1.8. Both end transforms share the identity
// rotation, which makes the sweep a pure translation.
LibraryHit LibraryCast(const btVector3& from, const btVector3& delta, btCollisionShape& other, const btTransform& pose) {
    btCapsuleShape capsule(kRadius, 2 * kHalfHeight);
    btCollisionObject object;
    object.setCollisionShape(&other);
    object.setWorldTransform(pose);
    const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + delta);
    btCollisionWorld::ClosestConvexResultCallback cb(from, from + delta);
    btCollisionWorld::objectQuerySingle(&capsule, a, b, &object, &other, pose, cb, 0);
    return {cb.hasHit(), cb.m_closestHitFraction, cb.m_hitNormalWorld, cb.m_hitPointWorld};
}

enum class Answer { Exact, Library };  // who answers for the case

struct SweepCase {
    const char* label;
    btCollisionShape* shape;
    btTransform pose;
    btVector3 from, delta;
    Answer answer;
    // Along a line or a face two casts may name different points that are equally right, so points
    // are compared only where this is true.
    bool uniquePoint;  // the shapes first touch at one point, not along a line or a face
};

btTransform At(btScalar x, btScalar y, btScalar z, const btQuaternion& q = btQuaternion::getIdentity()) {
    return btTransform(q, btVector3(x, y, z));
}

TEST(ControllerSweep, AgreesWithTheLibrarysCastAndLeavesItTheBoxesItMayTouch) {
    btCapsuleShape capsule(0.4f, 1.0f);
    btSphereShape sphere(0.3f);
    btBoxShape box(btVector3(0.5f, 1.0f, 0.5f));
    btBoxShape floor(btVector3(30, 0.5f, 30));
    btBoxShape step(btVector3(0.5f, 0.15f, 0.5f));
    const btQuaternion yaw30(btVector3(0, 1, 0), 0.5236f);
    const btQuaternion onItsSide(btVector3(0, 0, 1), 1.5708f);  // the box's x axis points up
    const Answer exact = Answer::Exact, library = Answer::Library;
    // The offsets sit close to the limits. Two capsules of radius 0.4 touch within 0.8 sideways:
    // 0.6 glances, 0.85 passes. A box of half width 0.5 at z 0.95 leaves 0.95 - 0.5 - 0.4 = 0.05
    // clear and gets an exact miss; at 0.905 only 0.005 is left, and the case goes to the library
    // although nothing is touched.
    const SweepCase cases[] = {
        {"capsule, head on", &capsule, At(1.5f, 0, 0), {0, 0, 0}, {1, 0, 0}, exact, false},
        {"capsule, glancing", &capsule, At(1.5f, 0, 0.6f), {0, 0, 0}, {2, 0, 0}, exact, false},
        {"capsule, landing on its top", &capsule, At(0.3f, -2.2f, 0), {0, 0, 0}, {0, -1, 0}, exact, true},
        {"capsule, higher, met cap to cap", &capsule, At(1.0f, 1.6f, 0), {0, 0, 0}, {1.5f, 0, 0}, exact, true},
        {"capsule, passed by", &capsule, At(1.5f, 0, 0.85f), {0, 0, 0}, {3, 0, 0}, exact, false},
        {"capsule already touched, pressed on", &capsule, At(0.7f, 0.3f, 0.1f), {0, 0, 0}, {1, 0, 0}, exact, false},
        {"capsule already touched, stepped on", &capsule, At(0.2f, -1.6f, 0), {0, 0, 0}, {0, -0.5f, 0}, exact, true},
        {"sphere", &sphere, At(1.2f, 0.7f, 0.1f), {0, 0, 0}, {1.5f, 0, 0}, exact, true},
        {"box, passed by", &box, At(2, 0, 2), {0, 0, 0}, {2, 0, 0}, exact, false},
        {"box, passed 5 cm clear", &box, At(2, 0, 0.95f), {0, 0, 0}, {3, 0, 0}, exact, false},
        {"box turned about up, passed by", &box, At(1.6f, 0.2f, 1.5f, yaw30), {0, 0, 0}, {1.5f, 0, 0}, exact, false},
        {"box face", &box, At(2, 0, 0), {0, 0, 0}, {2, 0, 0}, library, false},
        {"box edge, oblique", &box, At(1.5f, 0, 1.5f), {0, 0, 0}, {1.5f, 0, 1.2f}, library, false},
        {"box turned about up", &box, At(1.6f, 0.2f, 0.3f, yaw30), {0, 0, 0}, {1.5f, 0, 0}, library, false},
        {"box lying on its side", &box, At(1.8f, 0, 0, onItsSide), {0, 0, 0}, {1.5f, 0, 0}, library, false},
        {"floor, falling onto it", &floor, At(0, -1.5f, 0), {0, 0, 0}, {0.3f, -0.5f, 0}, library, false},
        {"step edge, walking into it", &step, At(1, -0.75f, 0), {0, 0, 0}, {1, 0, 0}, library, true},
        {"box passed 5 mm clear", &box, At(2, 0, 0.905f), {0, 0, 0}, {3, 0, 0}, library, false},
        {"box already touched", &box, At(0.85f, 0, 0.2f), {0, 0, 0}, {1, 0.2f, 0}, library, false},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.label);
        const LibraryHit expected = LibraryCast(c.from, c.delta, *c.shape, c.pose);
        btScalar t = 0;
        btVector3 normal, point;
        const ShapeRay answer = SweepUprightCapsule(UprightCapsule{kRadius, kHalfHeight}, c.from, c.delta, *c.shape,
                                                    c.pose, 1, t, normal, point);
        // Declining is the whole expected answer here; t, normal and point are not looked at.
        if (c.answer == library) {
            EXPECT_EQ(answer, ShapeRay::Unsupported);
            continue;
        }
        ASSERT_NE(answer, ShapeRay::Unsupported);
        // Both must agree on hit or miss before the outputs are read; a shared miss has no contact
        // to compare.
        ASSERT_EQ(answer == ShapeRay::Hit, expected.hit);
        if (!expected.hit) continue;
        const btScalar travel = c.delta.length();
        // Fractions times the length of the sweep give metres, so the tolerance is 5 mm for short
        // and long sweeps alike.
        EXPECT_NEAR(t * travel, expected.fraction * travel, 0.005f);
        // A dot product of 0.99 allows about 8 degrees between unit normals. Only the library's
        // normal is normalised here, so a sweep normal shorter than 0.99 fails whatever its
        // direction.
        EXPECT_GT(normal.dot(expected.normal.normalized()), 0.99f)
            << normal.x() << " " << normal.y() << " " << normal.z();
        EXPECT_LT(normal.dot(c.delta), 0) << "the normal faces the sweep";
        if (c.uniquePoint) {
            EXPECT_LT((point - expected.point).length(), 0.01f);
        }
    }
}

// The cases that must be declined whatever the sweep would meet. The tilt of 0.35 rad is about 20
// degrees off upright. The capsule on the same axis starts with no horizontal offset at all, so
// its position gives no sideways direction for a normal.
TEST(ControllerSweep, LeavesTiltedShapesOtherKindsAndACapsuleOnItsOwnAxisToTheLibrary) {
    btCapsuleShape capsule(0.4f, 1.0f);
    btBoxShape box(btVector3(0.5f, 1.0f, 0.5f));
    btCylinderShape cylinder(btVector3(0.5f, 1.0f, 0.5f));
    const btQuaternion tilted(btVector3(1, 0, 0), 0.35f);
    struct Case {
        const char* label;
        btCollisionShape* shape;
        btTransform pose;
    } cases[] = {
        {"a capsule leaning over", &capsule, At(1.5f, 0, 0, tilted)},
        {"a box leaning over", &box, At(1.5f, 0, 0, tilted)},
        {"a capsule on the same axis", &capsule, At(0, 0.3f, 0)},
        {"a shape of another kind", &cylinder, At(2, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        btScalar t = 0;
        btVector3 normal, point;
        EXPECT_EQ(SweepUprightCapsule(UprightCapsule{kRadius, kHalfHeight}, btVector3(0, 0, 0), btVector3(2, 0, 0),
                                      *c.shape, c.pose, 1, t, normal, point),
                  ShapeRay::Unsupported);
    }
}

}  // namespace
