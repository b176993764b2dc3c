// The sync of one unit's tree after its move keeps a list of the tree's colliders between moves; these tests
// change the tree between two moves and look with a ray where the moved parts must be.
#include <string>

#include "PhysicsTestSupport.h"

namespace physicstest {

using TreeSyncTest = PhysicsFixture;

namespace {

// What the controllers and agents do: a move confined to one tree, then the sync of that tree alone.
void MoveTree(PhysicsWorld& physics, SceneObject& root, Vector3 position) {
    const uint32_t before = Transform::ChangeStamp();
    root.GetTransform().SetPosition(position);
    physics.SyncTransformsOf(root, before);
}

bool HitsDownAt(PhysicsWorld& physics, Vector3 point, const std::string& name) {
    RaycastHit hit;
    return physics.Raycast(point + Vector3{0, 5, 0}, {0, -1, 0}, 10.0f, hit) && hit.collider->GetName() == name;
}

}  // namespace

TEST_F(TreeSyncTest, PartsParentedIntoTheTreeFollowItsNextMoves) {
    struct Case {
        const char* what;
        bool underHolder;  // the part hangs under an object with no collider, and the holder is parented
        bool body;         // the part carries a rigidbody
    };
    const Case cases[] = {
        {"a collider", false, false},
        {"a collider under an empty holder", true, false},
        {"a rigidbody", false, true},
    };
    float x = 0.0f;  // each case has its own stretch of the world
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 100.0f;
        SceneObject& unit = Box("Unit", {x, 0, 0}, Vector3::one()).GetSceneObject();
        MoveTree(physics, unit, {x, 0, 1});

        SceneObject* moved = nullptr;
        if (c.body) {
            Rigidbody& crate = DynamicBox("Part", {x + 20, 0, 2});
            crate.useGravity = false;
            moved = &crate.GetSceneObject();
        } else {
            moved = &Box("Part", {x + 20, 0, 2}, Vector3::one()).GetSceneObject();
        }
        if (c.underHolder) {
            SceneObject& holder = SceneObject::Create("Holder");
            moved->SetParent(&holder);
            moved = &holder;
        }
        physics.SyncTransforms();
        ASSERT_TRUE(HitsDownAt(physics, {x + 20, 0, 2}, "Part"));
        MoveTree(physics, unit, {x, 0, 2});  // the tree's list is made here, without the part

        moved->SetParent(&unit);
        physics.SyncTransforms();  // as any query between the change and the next move would
        MoveTree(physics, unit, {x, 0, 12});
        EXPECT_TRUE(HitsDownAt(physics, {x + 20, 0, 12}, "Part")) << "the part moved with the unit";
        EXPECT_FALSE(HitsDownAt(physics, {x + 20, 0, 2}, "Part")) << "nothing is left where it was";
        EXPECT_TRUE(HitsDownAt(physics, {x, 0, 12}, "Unit"));
    }
}

TEST_F(TreeSyncTest, PartsParentedOutOfTheTreeStayWhereTheyAre) {
    SceneObject& unit = Box("Unit", {0, 0, 0}, Vector3::one()).GetSceneObject();
    SceneObject& arm = Box("Arm", {3, 0, 0}, Vector3::one()).GetSceneObject();
    arm.SetParent(&unit);
    MoveTree(physics, unit, {0, 0, 1});
    ASSERT_TRUE(HitsDownAt(physics, {3, 0, 1}, "Arm"));

    arm.SetParent(nullptr);
    physics.SyncTransforms();
    MoveTree(physics, unit, {0, 0, 9});
    EXPECT_TRUE(HitsDownAt(physics, {3, 0, 1}, "Arm"));
    EXPECT_TRUE(HitsDownAt(physics, {0, 0, 9}, "Unit"));
}

TEST_F(TreeSyncTest, CollidersAddedToOrRemovedFromTheTreeAreSeenAtOnce) {
    SceneObject& unit = Box("Unit", {0, 0, 0}, Vector3::one()).GetSceneObject();
    MoveTree(physics, unit, {0, 0, 1});
    SceneObject& arm = SceneObject::Create("Arm", &unit);
    arm.GetTransform().SetLocalPosition({3, 0, 0});
    auto& box = arm.AddComponent<BoxCollider>();
    MoveTree(physics, unit, {0, 0, 5});
    EXPECT_TRUE(HitsDownAt(physics, {3, 0, 5}, "Arm"));

    box.SetEnabled(false);
    MoveTree(physics, unit, {0, 0, 7});
    EXPECT_FALSE(HitsDownAt(physics, {3, 0, 7}, "Arm"));
    box.SetEnabled(true);
    MoveTree(physics, unit, {0, 0, 8});
    EXPECT_TRUE(HitsDownAt(physics, {3, 0, 8}, "Arm"));
}

}  // namespace physicstest
