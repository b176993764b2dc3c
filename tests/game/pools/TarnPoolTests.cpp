/*
 * Runs the static TarnPool inside a real engine world and checks which object a spawn hands back,
 * where pooled objects hang and in what order listeners and item callbacks run. Pools are looked
 * up by object name, so a template called B has its copies under the key "B" and the parent
 * "[TarnPool] B". The probe component and the fixture's signal subscribers write strings into one
 * shared list, so a single comparison covers both the calls made and their order. The pool is
 * static state, so the fixture resets it on both sides of a test, before subscribing and again
 * before the list goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/frame/TarnCacheCore.h"
#include "game/frame/TarnCacheEntry.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/pools/TarnPool.h"
#include "game/pools/TarnPoolDespawner.h"

namespace {

using engine::SceneObject;
using game::TarnPool;

// The engine makes the probes when a template is copied, so they cannot be handed the list and
// find it here. It points at the fixture's events from SetUp to TearDown and is null otherwise, so
// a probe may be called only between the two.
std::vector<std::string>* g_events = nullptr;

class PoolProbe : public engine::Component, public game::IPoolItem {
public:
    // The suffix records whether the object was already switched on when the callback ran.
    void OnSpawn() override { g_events->push_back("spawn " + GetName() + (GetSceneObject().ActiveInHierarchy() ? " active" : "")); }
    void OnDespawn() override {
        // Reads the parent's name, so the object must already hang under something when it is
        // despawned with item calls.
        g_events->push_back("despawn " + GetName() + (GetSceneObject().ActiveInHierarchy() ? " active" : " inactive") +
                            " under " + GetSceneObject().GetParent()->GetName());
    }
};
RANKFIRE_COMPONENT(PoolProbe) {}

// Where its object stands each time it is switched on.
class EnablePositionRecorder : public engine::Component {
public:
    // Notes the place at the moment of waking: a copy moved only after being switched on would
    // leave its old position here.
    void OnEnable() override { positions.push_back(GetTransform().Position()); }
    std::vector<engine::Vector3> positions;
};
RANKFIRE_COMPONENT(EnablePositionRecorder) {}

class TarnPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the subscriptions below, so that they attach to a fresh pool.
        TarnPool::Reset();
        game::TarnCacheCore::Reset();
        g_events = &events;
        bullet = &SceneObject::Create("B");
        bullet->AddComponent<PoolProbe>();
        bullet->SetActive(false);  // a template waits switched off, as prototypes do
        TarnPool::OnObjectSpawned().Subscribe([this](SceneObject& o) { events.push_back("OnObjectSpawned " + o.GetName()); });
        TarnPool::OnObjectDespawned().Subscribe([this](SceneObject& o) { events.push_back("OnObjectDespawned " + o.GetName()); });
    }
    void TearDown() override {
        // The subscribers capture this fixture, so the pool is reset while the fixture and its
        // list still exist.
        TarnPool::Reset();
        game::TarnCacheCore::Reset();
        g_events = nullptr;
    }
    void StepSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest count of 1/60 s steps: 2.9 s gives 174 and 0.2 s gives
        // 12. Plain truncation could lose a step when the product falls just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }

    engine::World world;
    std::vector<std::string> events;
    SceneObject* bullet = nullptr;
};

TEST_F(TarnPoolTest, FirstSpawnMakesTheParentAndOneActiveCopyWithoutItemCalls) {
    // The last argument asks for item callbacks, yet a copy made by the spawn itself gets none:
    // the expected list holds the signal alone.
    SceneObject& copy = TarnPool::Spawn(*bullet, {1, 2, 3}, engine::Quaternion::identity(), true);
    EXPECT_EQ(copy.GetName(), "B");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    ASSERT_NE(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetParent()->GetName(), "[TarnPool] B");
    EXPECT_EQ(copy.GetTransform().Position().y, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"OnObjectSpawned B"}));
    EXPECT_EQ(TarnPool::PoolDictionary()["B"].size(), 1u);
}

TEST_F(TarnPoolTest, BusyCopiesAreNotReusedAndAFreedOneComesBackFirst) {
    SceneObject& first = TarnPool::Spawn(*bullet);
    SceneObject& second = TarnPool::Spawn(*bullet);
    EXPECT_NE(&first, &second);
    TarnPool::Despawn(first);
    EXPECT_FALSE(first.ActiveSelf());
    // The pool holds two entries, one busy and one free. The free one is handed out, and the size
    // stays 2 because a despawned copy keeps its entry.
    EXPECT_EQ(&TarnPool::Spawn(*bullet), &first);
    EXPECT_EQ(TarnPool::PoolDictionary()["B"].size(), 2u);
}

TEST_F(TarnPoolTest, DelayedDespawnWaitsGameTimeAndHoldsAtTimeScaleZero) {
    SceneObject& copy = TarnPool::Spawn(*bullet);
    // The delay needs 180 steps. After 174 the copy is still on, and 12 more carry it past the
    // end.
    TarnPool::Despawn(copy, 3.0f);
    StepSeconds(2.9f);
    EXPECT_TRUE(copy.ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(copy.ActiveSelf());

    SceneObject& again = TarnPool::Spawn(*bullet);
    TarnPool::Despawn(again, 0.5f);
    // The 120 steps that follow add no game time, so a half-second delay does not run out.
    world.Clock().SetTimeScale(0.0f);
    StepSeconds(2.0f);
    EXPECT_TRUE(again.ActiveSelf());
}

TEST_F(TarnPoolTest, DespawnWithEventsCallsItemsAfterSwitchingOffAndRehanging) {
    SceneObject& copy = TarnPool::Spawn(*bullet);
    // Taken off the pool's parent first, so the parent's name in the expected text can only come
    // from the despawn hanging it back.
    copy.SetParent(nullptr);
    events.clear();
    TarnPool::Despawn(copy, 0.0f, true);
    // No step is taken before this check, so a delay of zero acts within the call. The signal goes
    // out before the item callback.
    EXPECT_EQ(events, (std::vector<std::string>{"OnObjectDespawned B", "despawn B inactive under [TarnPool] B"}));
}

TEST_F(TarnPoolTest, DespawnAllAnnouncesEveryLivePooledObjectFreeOnesToo) {
    SceneObject& a = TarnPool::Spawn(*bullet);
    TarnPool::Spawn(*bullet);
    TarnPool::Despawn(a);
    events.clear();
    // One of the two copies is already free and is announced again, hence two entries. Item
    // callbacks are not made here.
    TarnPool::DespawnAll();
    EXPECT_EQ(events, (std::vector<std::string>{"OnObjectDespawned B", "OnObjectDespawned B"}));
}

TEST_F(TarnPoolTest, DespawningAnUnpooledObjectStartsAPoolForIt) {
    SceneObject& stray = SceneObject::Create("Stray");
    // This object never came from a spawn. The pool files the object itself, not a copy, under its
    // own name.
    TarnPool::Despawn(stray);
    ASSERT_TRUE(TarnPool::PoolDictionary().contains("Stray"));
    EXPECT_EQ(TarnPool::PoolDictionary()["Stray"].front().Get(), &stray);
    EXPECT_EQ(stray.GetParent()->GetName(), "[TarnPool] Stray");
}

TEST_F(TarnPoolTest, DestroyedPooledObjectsArePassedOver) {
    SceneObject& a = TarnPool::Spawn(*bullet);
    TarnPool::Despawn(a);
    // The object dies without a despawn, so the next spawn has to notice the dead handle and give
    // out a live object.
    world.DestroyImmediate(&a);
    SceneObject& b = TarnPool::Spawn(*bullet, engine::Vector3::zero(), engine::Quaternion::identity(), true);
    EXPECT_TRUE(b.ActiveSelf());
    TarnPool::DespawnAll();  // must not touch the destroyed one
    EXPECT_FALSE(b.ActiveSelf());
}

TEST_F(TarnPoolTest, DespawnerReturnsItsObjectOncePerSpawn) {
    bullet->AddComponent<game::TarnPoolDespawner>();
    bullet->AddComponent<game::TarnCacheInstallMachine>();
    SceneObject::Create("entry").AddComponent<game::TarnCacheEntry>();
    SceneObject& copy = TarnPool::Spawn(*bullet);
    int despawns = 0;
    // Counts signals, so returning the same object twice for one spawn would show up as 2.
    TarnPool::OnObjectDespawned().Subscribe([&](SceneObject&) { ++despawns; });
    StepSeconds(2.9f);
    EXPECT_TRUE(copy.ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(despawns, 1);
    // The same object comes out again, so its timer has to start afresh with the second spawn for
    // the count to reach 2.
    EXPECT_EQ(&TarnPool::Spawn(*bullet), &copy);
    StepSeconds(3.1f);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(despawns, 2);
}

TEST_F(TarnPoolTest, AfterResetAKnownTemplateSpawnsAsIfFirst) {
    TarnPool::Spawn(*bullet);
    TarnPool::Reset();
    // The earlier copy was never despawned or destroyed, but the pool has forgotten it: the only
    // entry is the new one.
    SceneObject& fresh = TarnPool::Spawn(*bullet);
    EXPECT_EQ(TarnPool::PoolDictionary()["B"].size(), 1u);
    EXPECT_EQ(TarnPool::PoolDictionary()["B"].front().Get(), &fresh);
}

TEST_F(TarnPoolTest, PresetFillsInactiveCopiesAndTheFirstSpawnTakesTheFirstOfThem) {
    // mkdtemp writes the final name into its argument, so this must be a writable array.
    char pattern[] = "/tmp/rankfire-pool-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "templates");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(root / "templates" / "Coin.json") << R"({"name": "Coin", "components": [{"type": "PoolProbe"}]})";
    engine::content::ContentLibrary::Get().SetRoot(root.string());

    game::PoolPreset preset;
    game::PoolItem item;
    item.templateRef.name = "Coin";
    item.size = 5;
    preset.poolItems.push_back(item);
    TarnPool::InstallPoolItems(preset);

    const TarnPool::Pool& pool = TarnPool::PoolDictionary()["Coin"];
    ASSERT_EQ(pool.size(), 5u);
    for (const auto& copy : pool) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetParent()->GetName(), "[TarnPool] Coin");
    }
    events.clear();
    // A pooled copy serves as the template here. Its name leads to its own pool, whose first entry
    // is free, so it gets itself back.
    SceneObject& spawned = TarnPool::Spawn(*pool.front(), engine::Vector3::zero(), engine::Quaternion::identity(), true);
    EXPECT_EQ(&spawned, pool.front().Get());
    // Unlike a copy made on the spot, one filled in beforehand does get its item callback, after
    // the signal and already active.
    EXPECT_EQ(events, (std::vector<std::string>{"OnObjectSpawned Coin", "spawn Coin active"}));

    // The library outlives the test, so it is pointed away from the folder before the folder is
    // deleted.
    engine::content::ContentLibrary::Get().SetRoot("");
    std::filesystem::remove_all(root);
}

TEST_F(TarnPoolTest, ASpawnedCopyIsInPlaceBeforeItWakesAndItsBodyIsOnlyThere) {
    SceneObject& crate = SceneObject::Create("Crate");
    crate.AddComponent<engine::SphereCollider>();
    crate.AddComponent<EnablePositionRecorder>();
    crate.SetActive(false);
    const engine::Vector3 first{10, 0, 0}, second{-10, 0, 5};
    // Counts the colliders, at most four, that touch a small sphere of radius 0.1 around the
    // point.
    auto bodiesAt = [](engine::Vector3 at) {
        engine::Collider* found[4] = {};
        return engine::PhysicsWorld::Get().OverlapSphere(at, 0.1f, found, 4);
    };

    SceneObject& copy = TarnPool::Spawn(crate, first);
    TarnPool::Despawn(copy);
    EXPECT_EQ(&TarnPool::Spawn(crate, second), &copy);
    // Two wakings, each at the new place. Switching on before moving would have recorded the first
    // position twice.
    EXPECT_EQ(copy.GetComponent<EnablePositionRecorder>()->positions, (std::vector<engine::Vector3>{first, second}));
    EXPECT_EQ(bodiesAt(second), 1);
    // The reused copy must leave no body behind where it stood before.
    EXPECT_EQ(bodiesAt(first), 0);
}

}  // namespace
