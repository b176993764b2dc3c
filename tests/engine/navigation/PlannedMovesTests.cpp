// Many walkers with controllers plan their moves at once on all cores; a plan that searched where an earlier
// walker moved is made again. Either way the walk is the one made one at a time, whatever the number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Parallel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace navtest {
namespace {

using namespace engine;

constexpr int kWalkers = 80;
constexpr int kWalkerLayer = 10, kHitBoxLayer = 8;

// How the walkers' layers meet: not at all; through each other's hit boxes only; capsule to capsule too.
enum class Contacts { None, HitBoxes, Everything };

struct Walk {
    std::vector<Vector3> positions;  // every walker's, every tenth frame
    bool plannedAtOnce = true;       // in every frame
    std::size_t plansKept = 0;       // over all frames
};

// 80 walkers, each with a capsule and a hit box, run from a ring for its centre; a crate that is not in the mesh
// holds some of them back.
Walk WalkFromTheRing(Contacts contacts, int threads, bool oneAtATime) {
    Parallel::SetThreads(threads);
    World world;
    NavigationWorld& nav = world.Extension<NavigationWorld>();
    if (oneAtATime) nav.SetPlannedMovesFrom(static_cast<std::size_t>(-1));
    if (contacts != Contacts::Everything) PhysicsWorld::Get().SetLayerCollision(kWalkerLayer, kWalkerLayer, false);
    if (contacts == Contacts::None) PhysicsWorld::Get().SetLayerCollision(kWalkerLayer, kHitBoxLayer, false);
    SceneObject& floor = SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {30, 1, 30};
    floor.AddComponent<NavMeshSurface>();
    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({3, 1, 0});
    crate.AddComponent<BoxCollider>().size = {1, 2, 4};

    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < kWalkers; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kWalkers;
        SceneObject& o = SceneObject::Create("Walker");
        o.SetLayer(kWalkerLayer);
        o.GetTransform().SetPosition({9.0f * std::cos(angle), 0, 9.0f * std::sin(angle)});
        walkers.push_back(&o.AddComponent<NavMeshAgent>());
        auto& controller = o.AddComponent<CharacterController>();
        controller.center = {0, 0.9f, 0};
        controller.radius = 0.3f;
        controller.height = 1.8f;
        SceneObject& body = SceneObject::Create("Body", &o);
        body.SetLayer(kHitBoxLayer);
        body.GetTransform().SetLocalPosition({0, 0.9f, 0});
        body.AddComponent<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
    }
    Walk walk;
    for (int frame = 1; frame <= 150; ++frame) {
        if (frame % 15 == 1)
            for (NavMeshAgent* a : walkers) a->SetDestination({0, 0, 0});
        world.Step(0.02f);
        walk.plannedAtOnce = walk.plannedAtOnce && nav.MovesPlannedAtOnce();
        walk.plansKept += nav.PlansKept();
        if (frame % 10 == 0)
            for (NavMeshAgent* a : walkers) walk.positions.push_back(a->GetTransform().Position());
    }
    Parallel::SetThreads(0);
    return walk;
}

// To the last bit: a walk that depended on the threads would differ somewhere in 80 walkers over 150 frames.
bool Same(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
    return true;
}

constexpr std::size_t kPlans = 150 * kWalkers;

enum class Kept { All, Some };  // of the plans made

struct Case {
    Contacts contacts;
    int threads;  // 0: all the cores
    Kept kept;
};

TEST(PlannedMoves, EveryWalkIsTheOneMadeOneAtATimeWhateverTheThreads) {
    const Case cases[] = {
        // Apart: every plan holds.
        {Contacts::None, 1, Kept::All}, {Contacts::None, 0, Kept::All}, {Contacts::None, 3, Kept::All},
        // Meeting through the hit boxes, or capsule to capsule: the plans that searched where a walker before went
        // are made again, the rest hold.
        {Contacts::HitBoxes, 1, Kept::Some}, {Contacts::HitBoxes, 0, Kept::Some},
        {Contacts::Everything, 0, Kept::Some}, {Contacts::Everything, 3, Kept::Some},
    };
    for (const Contacts contacts : {Contacts::None, Contacts::HitBoxes, Contacts::Everything}) {
        const Walk reference = WalkFromTheRing(contacts, 1, true);
        ASSERT_FALSE(reference.plannedAtOnce);
        // The walkers did walk towards the centre, from 9 m out.
        float last = 0.0f;
        for (std::size_t i = reference.positions.size() - kWalkers; i < reference.positions.size(); ++i)
            last += reference.positions[i].magnitude() / kWalkers;
        ASSERT_LT(last, 6.0f);
        for (const Case& c : cases) {
            if (c.contacts != contacts) continue;
            SCOPED_TRACE(testing::Message() << "contacts " << static_cast<int>(c.contacts) << ", threads " << c.threads);
            const Walk walk = WalkFromTheRing(c.contacts, c.threads, false);
            EXPECT_TRUE(walk.plannedAtOnce);
            if (c.kept == Kept::All) {
                EXPECT_EQ(walk.plansKept, kPlans);
            } else {
                EXPECT_GT(walk.plansKept, 0u);
                EXPECT_LT(walk.plansKept, kPlans * 9 / 10);
            }
            EXPECT_TRUE(Same(walk.positions, reference.positions));
        }
    }
}

}  // namespace
}  // namespace navtest
