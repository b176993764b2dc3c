// Unloading a scene finishes, however many objects it holds or its teardown makes, and frees nothing unnotified.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/CoreTestSupport.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace coretest {
namespace {

long Count(const Calls& calls, const std::string& call) { return std::count(calls.begin(), calls.end(), call); }

class UnloadSceneTest : public WorldTest {};

TEST_F(UnloadSceneTest, EveryRootOfAHugeSceneIsNotifiedAndLeavesNothingRegistered) {
    Scene& huge = world.CreateScene("Huge");
    world.SetActiveScene(huge);
    constexpr long kRoots = 12000;
    // The first roots are the last to go: a wall and a walker among them.
    SceneObject& wall = Make("Wall", {"wall"});
    wall.AddComponent<BoxCollider>();
    SceneObject& walker = Make("Walker", {"walker"});
    walker.AddComponent<NavMeshAgent>();
    for (long i = 2; i < kRoots; ++i) Make("Root", {"root"});
    world.Step(kShortFrame);
    PhysicsWorld& physics = PhysicsWorld::Get();
    ASSERT_TRUE(physics.CheckSphere(Vector3::zero(), 0.1f));
    Take();
    log.Clear();  // the walker has no mesh to walk on, and says so

    world.UnloadScene(huge);
    const Calls unloaded = Take();
    EXPECT_EQ(Count(unloaded, "root.OnDisable"), kRoots - 2);
    EXPECT_EQ(Count(unloaded, "root.OnDestroy"), kRoots - 2);
    EXPECT_EQ(Count(unloaded, "wall.OnDestroy"), 1);
    EXPECT_EQ(Count(unloaded, "walker.OnDestroy"), 1);
    EXPECT_EQ(world.LoadedSceneCount(), 1u);
    EXPECT_FALSE(physics.CheckSphere(Vector3::zero(), 0.1f));
    // The crowd's step reads every agent still registered.
    world.Step(kShortFrame);
    world.Step(kShortFrame);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(UnloadSceneTest, ATeardownThatKeepsMakingObjectsEndsAndWhatItLastMadeLivesOn) {
    Scene& endless = world.CreateScene("Endless");
    world.SetActiveScene(endless);
    // Every object's OnDestroy makes another one in the scene being unloaded, for as long as the test lives.
    struct Maker {
        int made = 0;
        std::function<void(SceneObject&)> arm;
    };
    auto maker = std::make_shared<Maker>();
    maker->arm = [this, weak = std::weak_ptr<Maker>(maker)](SceneObject& o) {
        Rec(o).actions["OnDestroy"] = [this, weak] {
            std::shared_ptr<Maker> m = weak.lock();
            if (!m) return;
            ++m->made;
            m->arm(Make("Made " + std::to_string(m->made), {"made"}));
        };
    };
    maker->arm(Make("First", {"first"}));
    Take();

    world.UnloadScene(endless);
    const Calls unloaded = Take();
    // Each pass notified what it destroyed; the one made in the last pass was not freed but moved.
    EXPECT_EQ(maker->made, 100);
    EXPECT_EQ(Count(unloaded, "first.OnDestroy") + Count(unloaded, "made.OnDestroy"), maker->made);
    EXPECT_EQ(Count(unloaded, "made.Awake"), maker->made);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"The teardown of the scene \"Endless\" made objects in it for "
                                                     "100 passes; the 1 made in the last pass survive it."});
    EXPECT_EQ(world.LoadedSceneCount(), 1u);
    ASSERT_EQ(world.PersistentScene().RootCount(), 1u);
    EXPECT_EQ(world.PersistentScene().GetRoot(0).GetName(), "Made 100");
    EXPECT_TRUE(Rec(world.PersistentScene().GetRoot(0)).IsActiveAndEnabled());
}

}  // namespace
}  // namespace coretest
