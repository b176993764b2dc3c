/*
 * Gives each test a fresh world with its physics, builders that return a finished collider or
 * body, and a component that logs notifications. A test composes its scene from Box, DynamicBox
 * and Quad, adds a ContactLog to the objects it watches, and calls Frames to let time pass.
 */
#pragma once
// A world per test and small builders for colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using namespace engine;

class PhysicsFixture : public ::testing::Test {
protected:
    World world;
    // Members are initialised in order of declaration, so the world must stay above this reference
    // into it.
    PhysicsWorld& physics = world.Extension<PhysicsWorld>();

    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
        SceneObject& o = SceneObject::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        // Size and trigger flag are set after the component is added, so the shape has to be
        // refreshed last to take them in.
        box.RefreshShape();
        return box;
    }
    // The collider is complete before the body is added. Mass, drag and gravity keep their
    // defaults unless the test changes them.
    Rigidbody& DynamicBox(const std::string& name, Vector3 position, Vector3 size = Vector3::one()) {
        BoxCollider& box = Box(name, position, size);
        return box.GetSceneObject().AddComponent<Rigidbody>();
    }
    // A flat rectangle of two triangles in the object's local XZ plane, centred on it.
    MeshCollider& Quad(const std::string& name, Vector3 position, float sizeX, float sizeZ, int layer = 0) {
        SceneObject& o = SceneObject::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto& mesh = o.AddComponent<MeshCollider>();
        const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
        mesh.vertices = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
        // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that the
        // cross product of their edges points up, along +Y.
        mesh.indices = {0, 2, 1, 0, 3, 2};
        mesh.RefreshShape();
        return mesh;
    }
    // A frame is 0.02 s, so 50 of them make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
};

// Records the physics notifications its object receives.
class ContactLog : public Component {
public:
    // One list for all kinds of call, so their order and number can be compared at once; names are
    // copied and outlast the objects.
    std::vector<std::string> calls;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { calls.push_back("enter:" + other.GetName()); }
    void OnTriggerExit(Collider& other) override { calls.push_back("exit:" + other.GetName()); }
    void OnCollisionEnter(const Collision& c) override {
        calls.push_back("collision:" + c.collider->GetName());
        // Stores a copy, so the details can be read after the handler has returned.
        collisions.push_back(c);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        calls.push_back("hit:" + hit.collider->GetName());
    }
};

}  // namespace physicstest
