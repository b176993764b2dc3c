/*
 * Checks how a transform's local values and its world values follow from each other through its
 * parents. Most tests hang an object below the same parent, which is moved, turned and scaled at
 * once, so that a step left out or done in the wrong order changes the result. Going to world
 * space, a point is scaled, then turned, then moved; going back undoes these in reverse. Results
 * are compared within a tolerance, and rotations without regard to the sign of the quaternion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // The tolerance holds for each axis by itself, not for the distance between the points.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected) {
    // q and -q are the same rotation.
    if (std::abs(Quaternion::Dot(actual, expected)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                         << ") is not (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ", " << expected.w << ")";
}

class TransformTest : public coretest::WorldTest {
protected:
    // Parent at (10, 0, 0), turned 90 degrees about Y, scaled by 2; a child below it.
    Transform& MakeParent() {
        Transform& t = SceneObject::Create("Parent").GetTransform();
        t.SetLocalPosition({10.0f, 0.0f, 0.0f});
        t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        t.SetLocalScale({2.0f, 2.0f, 2.0f});
        return t;
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParents) {
    Transform& parent = MakeParent();
    Transform& child = SceneObject::Create("Child", &parent.GetSceneObject()).GetTransform();
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});
    child.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});

    // Local +Z of the parent is world +X; twice as long.
    EXPECT_TRUE(Near(child.Position(), {12.0f, 0.0f, 0.0f}));
    // The turns add up: 90 degrees of the parent and 90 of the child, both about Y.
    EXPECT_TRUE(SameRotation(child.Rotation(), Quaternion::Euler(0.0f, 180.0f, 0.0f)));
    EXPECT_TRUE(Near(child.Forward(), {0.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(Near(child.LossyScale(), {2.0f, 2.0f, 2.0f}));

    // The offset from the parent is (0, 4, 0). The turn about Y leaves it alone, and the scale of
    // 2 halves it to (0, 2, 0).
    child.SetPosition({10.0f, 4.0f, 0.0f});
    EXPECT_TRUE(Near(child.LocalPosition(), {0.0f, 2.0f, 0.0f}));
    // To face along the world axes the child must undo its parent's 90 degrees.
    child.SetRotation(Quaternion::identity());
    EXPECT_TRUE(SameRotation(child.LocalRotation(), Quaternion::Euler(0.0f, -90.0f, 0.0f)));
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValuesAsAsked) {
    struct Case {
        bool worldPositionStays;
        Vector3 localPosition, position;
        Vector3 localScale;
    };
    // With the world position kept, the offset (2, 1, 0) turns back to (0, 1, 2) and halves to (0,
    // 0.5, 1), and the scale 3 becomes 1.5. With the local values kept, (12, 1, 0) doubles to (24,
    // 2, 0), turns to (0, 2, -24) and moves to (10, 2, -24).
    const Case cases[] = {
        {true, {0.0f, 0.5f, 1.0f}, {12.0f, 1.0f, 0.0f}, {1.5f, 1.5f, 1.5f}},
        {false, {12.0f, 1.0f, 0.0f}, {10.0f, 2.0f, -24.0f}, {3.0f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        Transform& parent = MakeParent();
        Transform& t = SceneObject::Create("Moving").GetTransform();
        t.SetLocalPosition({12.0f, 1.0f, 0.0f});
        t.SetLocalScale({3.0f, 3.0f, 3.0f});
        t.SetParent(&parent, c.worldPositionStays);
        EXPECT_EQ(t.Parent(), &parent);
        EXPECT_TRUE(Near(t.LocalPosition(), c.localPosition));
        EXPECT_TRUE(Near(t.Position(), c.position));
        EXPECT_TRUE(Near(t.LocalScale(), c.localScale));

        // And back to the root, keeping the world values.
        const Vector3 world = t.Position();
        // Called without the second argument, SetParent keeps the world values.
        t.SetParent(nullptr);
        EXPECT_EQ(t.Parent(), nullptr);
        EXPECT_TRUE(Near(t.LocalPosition(), world));
        // Away from the parent the object keeps its world size, the local scale times 2: 3 in the
        // first case and 6 in the second.
        EXPECT_TRUE(Near(t.LossyScale(), Vector3::Scale(c.localScale, {2.0f, 2.0f, 2.0f})));
    }
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    Transform& a = SceneObject::Create("A").GetTransform();
    Transform& b = SceneObject::Create("B", &a.GetSceneObject()).GetTransform();
    // b is already below a, so this would close a loop, and a walk up the parents would never
    // reach a root.
    EXPECT_THROW(a.SetParent(&b), Failure);
    EXPECT_THROW(a.SetParent(&a), Failure);
    // The refused calls must leave the existing link as it was.
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& parent = MakeParent();
    Transform& t = SceneObject::Create("Eye", &parent.GetSceneObject()).GetTransform();
    t.SetPosition({1.0f, 2.0f, 3.0f});
    // Seen from (1, 2, 3) these lie straight ahead, to the left, obliquely below and straight
    // behind. None is directly above or below, where the direction alone does not settle which way
    // is right.
    const Vector3 targets[] = {{1.0f, 2.0f, 10.0f}, {-4.0f, 2.0f, 3.0f}, {5.0f, -3.0f, 0.0f}, {1.0f, 2.0f, -7.0f}};
    for (Vector3 target : targets) {
        t.LookAt(target);
        // The eye hangs below a turned parent, so this holds only if LookAt sets the world
        // rotation and not the local one.
        EXPECT_TRUE(Near(t.Forward(), (target - t.Position()).normalized()));
        // Up stays in the vertical plane of the view: no roll.
        EXPECT_NEAR(Vector3::Dot(t.Right(), Vector3::up()), 0.0f, 1e-5f);
    }
    const Quaternion before = t.Rotation();
    t.LookAt(t.Position());  // no direction: nothing changes
    EXPECT_TRUE(SameRotation(t.Rotation(), before));
}

TEST_F(TransformTest, TransformPointAndItsInverseRoundTrip) {
    Transform& parent = MakeParent();
    Transform& t = SceneObject::Create("T", &parent.GetSceneObject()).GetTransform();
    t.SetLocalPosition({1.0f, -2.0f, 0.5f});
    t.SetLocalEulerAngles({30.0f, 45.0f, 10.0f});
    // Uneven scale makes the order matter: scaling after the turn would stretch other directions.
    t.SetLocalScale({1.0f, 3.0f, 0.5f});
    // Scale and turn leave the origin where it is, so only the translation shows.
    EXPECT_TRUE(Near(t.TransformPoint(Vector3::zero()), t.Position()));
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, {-5.0f, 0.25f, 8.0f}};
    for (Vector3 p : points) {
        // Both orders are tried, as p is a local point in the first and a world point in the
        // second.
        EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint(p)), p));
        EXPECT_TRUE(Near(t.TransformPoint(t.InverseTransformPoint(p)), p));
    }
    EXPECT_TRUE(Near(parent.TransformPoint({0.0f, 0.0f, 1.0f}), {12.0f, 0.0f, 0.0f}));
    // The offset (0, 0, -2) turns back to (2, 0, 0), since the parent's +X is world -Z, and halves
    // to (1, 0, 0).
    EXPECT_TRUE(Near(parent.InverseTransformPoint({10.0f, 0.0f, -2.0f}), {1.0f, 0.0f, 0.0f}));
}

}  // namespace
