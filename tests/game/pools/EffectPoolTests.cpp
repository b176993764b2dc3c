// The per-scene effect pools: a hub with one pool per type, copies that return by themselves, and the confetti
// maker that keeps spawning through the hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleEffect.h"
#include "game/frame/FrameTestSupport.h"
#include "game/frame/LazySugar.h"
#include "game/pools/FastConfettiMaker.h"
#include "game/pools/Pool.h"
#include "game/pools/PoolHub.h"
#include "game/pools/PoolMember.h"
#include "game/pools/PoolType.h"

namespace gametest {
namespace {

using engine::SceneObject;
using engine::Vector3;
using game::Pool;
using game::PoolHub;
using game::PoolMember;
using game::PoolType;

constexpr float kFrame = 0.25f;  // exact in binary: game time adds up without drift

// Sets up a world and a temporary content folder with two templates: Spark, which carries the
// PoolMember a pool needs, and Pebble, which lacks it and serves the failure test.
class EffectPoolTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        contenttest::UseContent(content.Path());
        content.Write("templates/Spark.json", R"({"name": "Spark", "components": [{"type": "PoolMember"}]})");
        content.Write("templates/Pebble.json", R"({"name": "Pebble"})");
        AddCoreSettings();
    }
    void TearDown() override {
        // The world goes first, so that scene objects built from the templates are torn down while
        // the content is still in place.
        WorldTest::TearDown();
        contenttest::ForgetContent();
    }

    // The two names have different uses: `poolName` becomes the name of the pool's object under
    // the hub, while the type's own name, with "Type" added, is the one that appears in error
    // messages. The lifetime is in seconds of game time.
    PoolType& Type(const std::string& poolName, int size, int lifetime, const std::string& templateName = "Spark") {
        PoolType& type = *types.emplace_back(std::make_unique<PoolType>());
        type.SetName(poolName + "Type");
        type.poolName = poolName;
        type.templateRef.name = templateName;
        type.size = size;
        type.lifetime = lifetime;
        return type;
    }
    // A hub at `position` whose lists are set before it wakes.
    PoolHub& Hub(std::vector<PoolType*> poolTypes, Vector3 position = Vector3::zero()) {
        SceneObject& holder = Inactive("Hub");
        holder.GetTransform().SetPosition(position);
        PoolHub& hub = holder.AddComponent<PoolHub>();
        for (PoolType* t : poolTypes) hub._poolTypes.emplace_back(t);
        // Switching the holder on wakes the hub, which then builds a pool for each listed type.
        // Components added to an object that is already active would miss the lists.
        holder.SetActive(true);
        return hub;
    }
    // Turns a duration into whole frames; the added half rounds to the nearest count, so 1.75 s
    // gives 7 frames. Durations should be multiples of a quarter second to be exact.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    // Looks only at the hub's direct children and gives null when none has that name.
    static SceneObject* PoolObject(const PoolHub& hub, const std::string& name) {
        for (std::size_t i = 0; i < hub.GetSceneObject().ChildCount(); ++i)
            if (hub.GetSceneObject().GetChild(i).GetName() == name) return &hub.GetSceneObject().GetChild(i);
        return nullptr;
    }
    // Counts each child's own switch, regardless of whether its parents are active.
    static int ActiveChildren(const SceneObject& o) {
        int n = 0;
        for (std::size_t i = 0; i < o.ChildCount(); ++i) n += o.GetChild(i).ActiveSelf() ? 1 : 0;
        return n;
    }

    contenttest::TempDir content;
    // Each type has its own allocation, so references returned by Type stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<PoolType>> types;
};

TEST_F(EffectPoolTest, AHubMakesEachTypesCopiesAtOnceGrowsWhenDryAndTakesThemBackAfterTheLifetime) {
    PoolType& sparks = Type("Sparks", 3, 2);
    // The hub stands away from the origin so that the position checks can tell the two places
    // apart.
    PoolHub& hub = Hub({&sparks}, {10, 0, 0});

    SceneObject* poolObject = PoolObject(hub, "Sparks");
    ASSERT_NE(poolObject, nullptr);
    Pool& pool = *poolObject->GetComponent<Pool>();
    EXPECT_EQ(hub.PoolOf(sparks), &pool);
    EXPECT_EQ(pool.Type(), &sparks);
    // Made at the origin and hung under the hub where it was: its copies wait at the origin.
    EXPECT_EQ(poolObject->GetTransform().Position(), Vector3::zero());
    ASSERT_EQ(poolObject->ChildCount(), 3u);
    EXPECT_EQ(ActiveChildren(*poolObject), 0);
    EXPECT_EQ(poolObject->GetChild(0).GetTransform().Position(), Vector3::zero());
    // The queue holds the free copies, so it is full before the first spawn and empty once all of
    // them are out.
    EXPECT_EQ(pool.Instances().Size(), 3u);

    // Oldest first; the fourth spawn of the frame finds the queue empty and makes one more.
    std::vector<SceneObject*> out;
    for (int i = 0; i < 4; ++i) out.push_back(&hub.Spawn(sparks, {1.0f * i, 2, 3}));
    EXPECT_EQ(out[0], &poolObject->GetChild(0));
    EXPECT_EQ(out[2], &poolObject->GetChild(2));
    ASSERT_EQ(poolObject->ChildCount(), 4u);
    EXPECT_EQ(out[3], &poolObject->GetChild(3));
    EXPECT_EQ(ActiveChildren(*poolObject), 4);
    EXPECT_EQ(out[1]->GetTransform().Position(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(out[3]->GetComponent<PoolMember>()->IsHiding());
    EXPECT_TRUE(pool.Instances().Empty());

    // Seven frames of 0.25 s stop one frame short of the 2 s lifetime, and the next frame
    // completes it.
    Seconds(1.75f);
    EXPECT_EQ(ActiveChildren(*poolObject), 4);
    Seconds(0.25f);
    EXPECT_EQ(ActiveChildren(*poolObject), 0);
    // The extra copy comes back as well: a pool that grew to four stays at four.
    ASSERT_EQ(pool.Instances().Size(), 4u);
    EXPECT_FALSE(out[3]->GetComponent<PoolMember>()->IsHiding());
    // Back in the order they were spawned: the next spawn takes the first one again.
    EXPECT_EQ(&hub.Spawn(sparks, Vector3::zero()), out[0]);
    EXPECT_EQ(poolObject->ChildCount(), 4u);
}

TEST_F(EffectPoolTest, ATypeWithoutAPoolGetsOneOnTheSpotAndIsAddedToTheHubsTypes) {
    PoolType& known = Type("Known", 1, 1);
    PoolType& stranger = Type("Stranger", 2, 1);
    PoolHub& hub = Hub({&known});
    ASSERT_EQ(PoolObject(hub, "Stranger"), nullptr);

    // Spawning an unknown type builds its full pool of two copies and hands one of them out at
    // once.
    SceneObject& copy = hub.Spawn(stranger, {4, 5, 6});
    SceneObject* poolObject = PoolObject(hub, "Stranger");
    ASSERT_NE(poolObject, nullptr);
    EXPECT_EQ(copy.GetParent(), poolObject);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(poolObject->ChildCount(), 2u);
    ASSERT_EQ(hub._poolTypes.size(), 2u);
    EXPECT_EQ(hub._poolTypes[1].Get(), &stranger);

    // Known from now on: no second pool, no second entry.
    hub.Spawn(stranger, Vector3::zero());
    EXPECT_EQ(hub._poolTypes.size(), 2u);
    // One pool for each of the two types, and none added by the second spawn.
    EXPECT_EQ(hub.GetSceneObject().ChildCount(), 2u);
}

TEST_F(EffectPoolTest, TheHubIsCreatedAtRunTimeWhenTheSceneHasNone) {
    PoolHub* hub = game::LazySugar::FindLazy<PoolHub>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->GetSceneObject().GetName(), "PoolHub [created at runtime]");
    // A size of 0 leaves the queue empty from the start, so the first spawn has to make its own
    // copy.
    PoolType& sparks = Type("Sparks", 0, 1);
    EXPECT_TRUE(hub->Spawn(sparks, Vector3::zero()).ActiveInHierarchy());
    // The lookup must find the hub it created instead of making another.
    EXPECT_EQ(game::LazySugar::FindLazy<PoolHub>(), hub);
}

TEST_F(EffectPoolTest, APoolPlacedInTheSceneKeepsItsTypeAndServesIt) {
    PoolType& sparks = Type("Sparks", 2, 1);
    SceneObject& placed = Inactive("PlacedSparks");
    Pool& manual = placed.AddComponent<Pool>();
    // The type is set while the object is still inactive, so the pool knows it when it wakes.
    manual._poolType = &sparks;
    placed.SetActive(true);

    SceneObject& holder = Inactive("Hub");
    PoolHub& hub = holder.AddComponent<PoolHub>();
    // The hub learns of this pool through the manual list alone; its own list of types stays
    // empty.
    hub._manualSetupPools.emplace_back(&manual);
    holder.SetActive(true);

    EXPECT_EQ(hub.PoolOf(sparks), &manual);
    EXPECT_EQ(placed.ChildCount(), 2u);
    EXPECT_EQ(hub.Spawn(sparks, Vector3::zero()).GetParent(), &placed);
    // No child under the hub means it used the placed pool and built none of its own for the same
    // type.
    EXPECT_EQ(holder.ChildCount(), 0u);
    EXPECT_TRUE(hub._poolTypes.empty());
}

TEST_F(EffectPoolTest, HidingACopyThatIsOutAgainRestartsItsCountdown) {
    PoolType& sparks = Type("Sparks", 1, 2);
    PoolHub& hub = Hub({&sparks});
    Pool& pool = *hub.PoolOf(sparks);
    SceneObject& copy = hub.Spawn(sparks, Vector3::zero());

    Seconds(1.5f);
    // The copy has been out for 1.5 s, so the first countdown would end at 2 s. The new one
    // replaces it and ends at 3.5 s.
    copy.GetComponent<PoolMember>()->HideAfter(pool, 2.0f);
    // At 2.5 s the copy must still be out and not queued; a surviving first countdown would have
    // returned it by now.
    Seconds(1.0f);  // past the first countdown's end
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_TRUE(pool.Instances().Empty());
    Seconds(1.0f);
    EXPECT_FALSE(copy.ActiveSelf());
    // Queued once, not once per countdown.
    EXPECT_EQ(pool.Instances().Size(), 1u);
}

TEST_F(EffectPoolTest, TheLifetimeIsGameTime) {
    PoolType& sparks = Type("Sparks", 1, 1);
    PoolHub& hub = Hub({&sparks});
    SceneObject& copy = hub.Spawn(sparks, Vector3::zero());
    // At time scale 0 frames still pass but game time stands still, so five seconds of stepping
    // use up none of the lifetime. The full second is still needed afterwards.
    engine::Time::SetTimeScale(0.0f);
    Seconds(5.0f);
    EXPECT_TRUE(copy.ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.0f);
    EXPECT_FALSE(copy.ActiveSelf());
}

TEST_F(EffectPoolTest, ACopySwitchedOffFromOutsideLosesItsReturnAndTheDryPoolMakesAnother) {
    PoolType& sparks = Type("Sparks", 1, 1);
    PoolHub& hub = Hub({&sparks});
    Pool& pool = *hub.PoolOf(sparks);
    SceneObject& lost = hub.Spawn(sparks, Vector3::zero());
    // Switching the copy off cancels its pending return, so it never gets back into the queue and
    // the pool counts it as out for good.
    lost.SetActive(false);
    EXPECT_FALSE(lost.GetComponent<PoolMember>()->IsHiding());

    // Twice the lifetime passes, which is plenty for a return that was still pending.
    Seconds(2.0f);
    EXPECT_TRUE(pool.Instances().Empty());
    SceneObject& next = hub.Spawn(sparks, Vector3::zero());
    EXPECT_NE(&next, &lost);
    EXPECT_EQ(pool.GetSceneObject().ChildCount(), 2u);
    // Switched on again from outside, the lost copy still has no return pending.
    lost.SetActive(true);
    Seconds(2.0f);
    EXPECT_TRUE(lost.ActiveSelf());
    // The one free copy is `next`, whose lifetime of 1 s has run out. The lost copy is still
    // active and not queued.
    EXPECT_EQ(pool.Instances().Size(), 1u);
}

TEST_F(EffectPoolTest, ACopyDestroyedWhileFreeIsSkipped) {
    PoolType& sparks = Type("Sparks", 2, 1);
    PoolHub& hub = Hub({&sparks});
    SceneObject& poolObject = hub.PoolOf(sparks)->GetSceneObject();
    SceneObject& first = poolObject.GetChild(0);
    SceneObject& second = poolObject.GetChild(1);
    // The front copy of the queue is destroyed while it waits; the step lets the destruction
    // finish before the pool is used again.
    world->Destroy(&first);
    Step();
    // The spawn has to pass over the destroyed copy at the front and take the second one. That
    // empties the queue, so the spawn after it makes a new copy under the same pool.
    EXPECT_EQ(&hub.Spawn(sparks, Vector3::zero()), &second);
    EXPECT_EQ(hub.Spawn(sparks, Vector3::zero()).GetParent(), &poolObject);
}

TEST_F(EffectPoolTest, ConfigurationErrorsFailWithTheirNames) {
    struct Case {
        const char* templateName;
        const char* message;
    };
    // The first template exists but its copies couldn't return by themselves; the second doesn't
    // exist at all. Both must stop Init with a message that names the type and the template.
    for (const Case c : {Case{"Pebble", "The pool type \"PebblesType\" copies \"Pebble\", which carries no PoolMember"},
                         Case{"Nowhere", "the pool type \"PebblesType\" template \"Nowhere\" is missing"}}) {
        engine::CapturingSink log;
        PoolType& pebbles = Type("Pebbles", 1, 1, c.templateName);
        SceneObject& holder = SceneObject::Create("Pool");
        Pool& pool = holder.AddComponent<Pool>();
        try {
            pool.Init(&pebbles);
            // Reached only if Init did not throw, which is a failure in both cases.
            ADD_FAILURE() << c.templateName;
        } catch (const engine::Failure& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A step lets any destruction that was put off to the end of the frame happen before the
        // children are counted.
        Step();
        // Nothing half-made stays behind.
        EXPECT_EQ(holder.ChildCount(), 0u) << c.templateName;
        world->Destroy(&holder);
        Step();
    }

    SceneObject& untyped = SceneObject::Create("Untyped");
    // This pool gets its type neither as an argument nor as a preset field, so there is nothing to
    // build from.
    EXPECT_THROW(untyped.AddComponent<Pool>().Init(), engine::NullReferenceError);
}

class FastConfettiMakerTest : public EffectPoolTest {
protected:
    // The maker is configured while inactive and starts only once its type, delay and range are
    // set. Its height of 10 lets the test check that spawns are centred on the maker and not on
    // the origin.
    game::FastConfettiMaker& Maker(PoolType& type, float delay, float range) {
        SceneObject& holder = Inactive("Maker");
        holder.GetTransform().SetPosition({0, 10, 0});
        auto& maker = holder.AddComponent<game::FastConfettiMaker>();
        maker.vfx = &type;
        maker._spawnDelay = delay;
        maker._spawnRange = range;
        holder.SetActive(true);
        return maker;
    }
    // Every copy the confetti pool has made.
    std::size_t Made() const { return pool ? pool->GetSceneObject().ChildCount() : 0; }

    // Stays null until a test assigns it, and the count of copies is 0 until then.
    Pool* pool = nullptr;
};

TEST_F(FastConfettiMakerTest, SpawnsEveryDelayOfGameTimeInItsCubeUntilDisabledAndNeverAfter) {
    PoolType& confetti = Type("Confetti", 0, 100);  // no copy returns during the test: each spawn makes one
    PoolHub& hub = Hub({&confetti});
    pool = hub.PoolOf(confetti);
    game::FastConfettiMaker& maker = Maker(confetti, 0.5f, 2.0f);

    Step(1, kFrame);  // starts: the first spawn
    EXPECT_EQ(Made(), 1u);
    // Two seconds at one spawn every 0.5 s add four copies to the first: 1 + 4 = 5.
    Seconds(2.0f);
    EXPECT_EQ(Made(), 5u);  // twice per second

    engine::Time::SetTimeScale(0.0f);
    // Paused game time adds no spawns, and none are caught up afterwards: the next full second
    // adds just two, 5 + 2 = 7.
    Seconds(3.0f);
    EXPECT_EQ(Made(), 5u);
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.0f);
    EXPECT_EQ(Made(), 7u);

    for (std::size_t i = 0; i < Made(); ++i) {
        const Vector3 p = pool->GetSceneObject().GetChild(i).GetTransform().Position();
        // The range is the distance to each side on every axis, so with 2 the height runs from 8
        // to 12.
        EXPECT_LE(std::abs(p.x), 2.0f);
        EXPECT_LE(std::abs(p.y - 10.0f), 2.0f);
        EXPECT_LE(std::abs(p.z), 2.0f);
    }
    // The position is drawn anew for each spawn, so the first two copies don't share one.
    EXPECT_NE(pool->GetSceneObject().GetChild(0).GetTransform().Position(),
              pool->GetSceneObject().GetChild(1).GetTransform().Position());

    maker.SetEnabled(false);
    Seconds(2.0f);
    EXPECT_EQ(Made(), 7u);
    // Enabling the component again does not restart the spawning that disabling ended.
    maker.SetEnabled(true);
    Seconds(2.0f);
    EXPECT_EQ(Made(), 7u);
}

// The shipped confetti: its pool type copies a template whose burst plays, in several colours, each time a copy
// is spawned, and is over before the copy goes back.
TEST_F(EffectPoolTest, TheShippedConfettiBurstsInColoursWhenSpawned) {
    // Swaps the fixture's temporary templates for the real content folder, so the test fails if
    // the shipped asset or its template stops working.
    contenttest::UseContent(contenttest::RealContentDir().string());
    engine::content::ErrorSink errors;
    auto* confetti = dynamic_cast<PoolType*>(engine::content::ContentLibrary::Get().FindAsset("ConfettiPool", errors));
    ASSERT_NE(confetti, nullptr) << errors.ToString();
    PoolHub& hub = Hub({confetti});
    Pool& pool = *hub.PoolOf(*confetti);
    const std::size_t copies = pool.Instances().Size();
    ASSERT_GT(copies, 0u);

    // One round more than there are copies: the last one plays the first copy again.
    SceneObject* first = nullptr;
    // Each round waits until its copy is back in the queue. The rounds therefore go through the
    // copies in order, and the extra round gets the first one again, which shows that the burst
    // replays on reuse.
    for (std::size_t round = 0; round <= copies; ++round) {
        SceneObject& burst = hub.Spawn(*confetti, {0, 1, 0});
        if (round == 0) first = &burst;
        if (round == copies) {
            EXPECT_EQ(&burst, first);
        }
        // Two short frames give the burst time to emit before its particles are counted.
        Step(1, 1.0f / 60.0f);
        Step(1, 1.0f / 60.0f);
        std::vector<engine::ParticleEffect*> effects = burst.GetComponentsInChildren<engine::ParticleEffect>();
        ASSERT_GE(effects.size(), 3u);
        std::vector<engine::Color> colours;
        for (engine::ParticleEffect* e : effects) {
            EXPECT_GT(e->ParticleCount(), 0) << round;
            // Collects each start colour once. Equal sizes below mean that no two effects of the
            // burst share a colour.
            if (std::find(colours.begin(), colours.end(), e->startColor) == colours.end()) colours.push_back(e->startColor);
        }
        EXPECT_EQ(colours.size(), effects.size());
        // This stops shortly before the lifetime ends, when the particles must already be gone, so
        // the return never cuts a burst short.
        Seconds(static_cast<float>(confetti->lifetime) - 0.25f);
        for (engine::ParticleEffect* e : effects) EXPECT_FALSE(e->IsAlive()) << round;
        // The half second carries the time past the end of the lifetime, and the copy must then be
        // switched off.
        Seconds(0.5f);
        EXPECT_FALSE(burst.ActiveSelf()) << round;
    }
}

}  // namespace
}  // namespace gametest
