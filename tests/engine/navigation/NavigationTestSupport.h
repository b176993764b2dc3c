/*
 * Provides the fixture and scene helpers shared by the navigation tests. The world starts without
 * a floor: a test calls Floor, and Wall if it needs one, then Agent, and advances time with
 * Frames.
 */
#pragma once
// A world per test with a baked floor: a 20 x 20 m box top at y = 0, centred on the origin.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"

namespace navtest {

using namespace engine;

class NavigationFixture : public ::testing::Test {
protected:
    // Declared before nav, whose initialiser uses it; members are initialised in the order of
    // declaration.
    World world;
    NavigationWorld& nav = world.Extension<NavigationWorld>();

    SceneObject& Floor(Vector3 size = {20, 1, 20}, int area = 0) {
        SceneObject& o = SceneObject::Create("Floor");
        // Lowers the box by half its height, so its top is at y = 0 for any size; a height of 1
        // gives a centre at -0.5.
        o.GetTransform().SetPosition({0, -size.y * 0.5f, 0});
        o.AddComponent<BoxCollider>().size = size;
        o.AddComponent<NavMeshSurface>().area = area;
        return o;
    }
    // A wall across the floor, x in [-4, 4], z in [-0.5, 0.5].
    NavMeshObstacle& Wall(bool carve) {
        SceneObject& o = SceneObject::Create("Wall");
        o.GetTransform().SetPosition({0, 1, 0});
        auto& obstacle = o.AddComponent<NavMeshObstacle>();
        obstacle.size = {8, 2, 1};
        obstacle.carve = carve;
        return obstacle;
    }
    NavMeshAgent& Agent(const std::string& name, Vector3 position) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        return o.AddComponent<NavMeshAgent>();
    }
    void Frames(int n) {
        // 50 steps make a second, so Frames(100) is 2 s.
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // Leaves height out, because agents are allowed to stand slightly off y = 0 and the tests
    // check y on its own.
    static float FlatDistance(Vector3 a, Vector3 b) {
        const float dx = a.x - b.x, dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }
};

}  // namespace navtest
