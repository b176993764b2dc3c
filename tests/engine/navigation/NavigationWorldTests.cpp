/*
 * Tests the navigation world directly, without agents: path corners, snapping points to the mesh,
 * and when and from what the mesh is baked. The three suite names are aliases of one fixture, so
 * they differ only in how results are grouped. Most queries run with no call to Bake before them
 * and rely on the mesh being built or rebuilt on use. Bake is called by hand only where its
 * failure is the subject.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "NavigationTestSupport.h"

namespace navtest {

using NavSamplePositionTest = NavigationFixture;
using NavBakeTest = NavigationFixture;
using NavPathTest = NavigationFixture;

TEST_F(NavPathTest, FindsTheCornersOfTheWalkAroundACarvedWall) {
    Floor();
    Wall(true);
    Vector3 corners[16];
    const int n = nav.FindPath({0, 0, -5}, {0, 0, 5}, kAllNavMeshAreas, corners, 16);
    // A straight path would have just its start and goal, so a third corner is the first sign of a
    // detour.
    ASSERT_GE(n, 3) << "start, around an end of the wall, goal";
    EXPECT_LT(FlatDistance(corners[0], {0, 0, -5}), 0.1f);
    EXPECT_LT(FlatDistance(corners[n - 1], {0, 0, 5}), 0.1f);
    bool passesAnEnd = false;
    // Looks only at the corners between start and goal, and takes either end of the wall, since
    // both ways round are equally long.
    for (int i = 1; i < n - 1; ++i) passesAnEnd = passesAnEnd || std::fabs(corners[i].x) > 4.0f;
    EXPECT_TRUE(passesAnEnd);

    EXPECT_EQ(nav.FindPath({0, 0, -5}, {50, 0, 5}, kAllNavMeshAreas, corners, 16), 0) << "goal off the mesh";
    EXPECT_EQ(nav.FindPath({0, 0, -5}, {0, 0, 5}, kAllNavMeshAreas, corners, 0), 0) << "no room for corners";
    // A buffer that is too small cuts the path short and returns the number of corners written; it
    // is not treated as a failure, unlike a buffer of size 0.
    EXPECT_EQ(nav.FindPath({0, 0, -5}, {0, 0, 5}, kAllNavMeshAreas, corners, 1), 1) << "the first corner only";
}

TEST_F(NavSamplePositionTest, SnapsPointsOntoTheNearestMeshPointWithinReach) {
    // Area 2 rather than the default 0, so the two mask cases below can tell the floor's own bit
    // from the others.
    Floor({20, 1, 20}, 2);
    Wall(true);
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        uint32_t mask;
        bool hit;
        Vector3 expected;  // checked when hit
        float tolerance;
    };
    // The floor ends at 10; the bake keeps the agent radius (0.5, rounded up to whole 0.2 m cells) clear of its
    // edge and of the wall.
    const Case cases[] = {
        {"above the floor", {3, 2, 3}, 3.0f, kAllNavMeshAreas, true, {3, 0, 3}, 0.15f},
        {"past the edge, in reach", {13, 0, 0}, 4.0f, kAllNavMeshAreas, true, {9.3f, 0, 0}, 0.3f},
        {"past the edge, out of reach", {13, 0, 0}, 1.0f, kAllNavMeshAreas, false, {}, 0},
        {"inside the carved wall", {2, 0, 0.2f}, 2.0f, kAllNavMeshAreas, true, {2, 0, 1.0f}, 0.25f},
        {"area outside the mask", {3, 0, 3}, 3.0f, ~(1u << 2), false, {}, 0},
        {"area in the mask", {3, 0, 3}, 3.0f, 1u << 2, true, {3, 0, 3}, 0.15f},
        {"negative reach", {3, 0, 3}, -1.0f, kAllNavMeshAreas, false, {}, 0},
    };
    // With the radius rounded up to 0.6 m, the mesh should end near x = 9.4. From x = 13 that is
    // 3.6 m away: within a reach of 4, beyond a reach of 1.
    for (const Case& c : cases) {
        NavMeshHit hit;
        // Starts with the opposite of the expected answer, so a call that forgets to write the
        // flag, on a hit or on a miss, fails the check below.
        hit.hit = !c.hit;
        const bool found = nav.SamplePosition(c.point, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.hit) << c.what;
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        if (!found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, c.tolerance) << c.what;
        EXPECT_NEAR(hit.position.y, c.expected.y, c.tolerance) << c.what;
        // Compares the size of z only, so a point inside the wall may come out on either side of
        // it.
        EXPECT_NEAR(std::fabs(hit.position.z), c.expected.z, c.tolerance) << c.what;
        // The distance is measured in space, height included: the point 2 m above the floor is
        // about 2 m from its hit, although x and z hardly change.
        EXPECT_NEAR(hit.distance, (hit.position - c.point).magnitude(), 1e-4f) << c.what;
        EXPECT_LE(hit.distance, c.maxDistance) << c.what;
    }
}

TEST_F(NavBakeTest, BakesFromMeshCollidersAndLeavesOutMovingAndTriggerOnes) {
    SceneObject& ground = SceneObject::Create("Ground");
    auto& mesh = ground.AddComponent<MeshCollider>();
    mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles wind so that their normals, by (b - a) x (c - a), point up along +y.
    mesh.indices = {0, 2, 1, 0, 3, 2};
    ground.AddComponent<NavMeshSurface>();

    SceneObject& raft = SceneObject::Create("Raft");
    // The three grounds lie 30 m apart, so a query near one cannot be answered by the mesh of
    // another.
    raft.GetTransform().SetPosition({30, 0, 0});
    raft.AddComponent<BoxCollider>().size = {10, 1, 10};
    // Even a kinematic body counts as moving here; the surface component alone does not bring the
    // raft into the mesh.
    raft.AddComponent<Rigidbody>().isKinematic = true;
    raft.AddComponent<NavMeshSurface>();

    SceneObject& zone = SceneObject::Create("Zone");
    zone.GetTransform().SetPosition({-30, 0, 0});
    zone.AddComponent<BoxCollider>().isTrigger = true;
    zone.GetComponent<BoxCollider>()->size = {10, 1, 10};
    zone.AddComponent<NavMeshSurface>();

    NavMeshHit hit;
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.5f, kAllNavMeshAreas, hit));
    // Asked at y = 0.5 because that is the top of a box 1 m high centred on y = 0, where a mesh
    // would be had the raft been baked.
    EXPECT_FALSE(nav.SamplePosition({30, 0.5f, 0}, 1.0f, kAllNavMeshAreas, hit));
    EXPECT_FALSE(nav.SamplePosition({-30, 0.5f, 0}, 1.0f, kAllNavMeshAreas, hit));
}

TEST_F(NavBakeTest, ASurfaceEnabledOrDisabledRebakesAtTheNextUse) {
    SceneObject& floor = Floor();
    NavMeshHit hit;
    ASSERT_TRUE(nav.SamplePosition({0, 0, 0}, 0.5f, kAllNavMeshAreas, hit));
    floor.GetComponent<NavMeshSurface>()->SetEnabled(false);
    // The query comes straight after the change, with no frame stepped and no Bake in between, so
    // it must notice by itself that the old mesh is stale.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.5f, kAllNavMeshAreas, hit));
    floor.GetComponent<NavMeshSurface>()->SetEnabled(true);
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.5f, kAllNavMeshAreas, hit));
}

TEST_F(NavBakeTest, BadSettingsAreNamedAndLeaveNoMesh) {
    Floor();
    struct Case {
        float NavMeshBakeSettings::*field;
        float value;
        const char* message;
    };
    const Case cases[] = {
        {&NavMeshBakeSettings::cellSize, 0.0f,
         "NavMeshBakeSettings.cellSize is 0, expected > 0; the navigation mesh is not baked"},
        {&NavMeshBakeSettings::agentMaxSlope, 90.0f,
         "NavMeshBakeSettings.agentMaxSlope is 90, expected in (0, 90); the navigation mesh is not baked"},
        {&NavMeshBakeSettings::agentHeight, -1.0f,
         "NavMeshBakeSettings.agentHeight is -1, expected > 0; the navigation mesh is not baked"},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each case, so the one field set below is the only bad one and the
        // message must name it.
        NavMeshBakeSettings settings;
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // settings.*(c.field).
        settings.*c.field = c.value;
        nav.SetBakeSettings(settings);
        CapturingSink log;
        EXPECT_FALSE(nav.Bake()) << c.message;
        EXPECT_FALSE(nav.HasMesh()) << c.message;
        // HasMesh has been asked as well by now, so the count also shows that asking again after a
        // failed bake does not repeat the error.
        ASSERT_EQ(log.Errors().size(), 1u) << c.message;
        EXPECT_EQ(log.Errors()[0], c.message);
    }
    nav.SetBakeSettings(NavMeshBakeSettings{});
    // Good settings recover from the failures before them without a call to Bake.
    EXPECT_TRUE(nav.HasMesh());
}

TEST_F(NavBakeTest, TheAgentRadiusOfTheSettingsKeepsTheMeshFromTheEdges) {
    Floor();
    NavMeshBakeSettings wide;
    wide.agentRadius = 2.0f;
    nav.SetBakeSettings(wide);
    NavMeshHit hit;
    ASSERT_TRUE(nav.SamplePosition({13, 0, 0}, 6.0f, kAllNavMeshAreas, hit));
    // The floor ends at 10 and the radius takes 2 m off it, which gives 8. That is 5 m from the
    // point asked, inside the reach of 6; the default radius would give about 9.4 and fail.
    EXPECT_NEAR(hit.position.x, 8.0f, 0.25f);
}

}  // namespace navtest
