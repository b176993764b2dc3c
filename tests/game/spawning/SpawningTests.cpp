/*
 * Checks how enemies are put on a level's spawn points, how a trigger volume starts a spawner, and
 * how the lists of living enemies stay current. The spawning tests build templates and settings in
 * code, prepare an inactive spawner and switch it on, so that its fields are complete before it
 * starts; a step then runs the spawn. The random generator is seeded the same way before each of
 * them, and where a position is drawn they accept any valid outcome. The trigger tests replace the
 * spawner with one that only counts its calls, and the list tests compare the contents before and
 * after units appear, die or are switched off.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/GameplaySettings.h"
#include "game/frame/LazySugar.h"
#include "game/persistence/PersistenceTestSupport.h"
#include "game/spawning/InvokeUnitSpawnerTrigger.h"
#include "game/spawning/SpawnPrefabsByRandomSpawnPoints.h"
#include "game/spawning/UnitHasher.h"
#include "game/spawning/UnitSpawner.h"
#include "game/spawning/UnitsHasher.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitTag.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using game::SpawnPrefabsByRandomSpawnPoints;

// A template made in code: an inactive prototype, as content would hold it.
struct CodeTemplate {
    // The ref points to the asset beside it, so a CodeTemplate has to stay at its address: a
    // copy's ref would still point into the original. That is why the fixture keeps each one
    // behind a unique_ptr. The prototype belongs to the world and is only pointed to.
    engine::content::Template asset;
    engine::content::TemplateRef ref;

    explicit CodeTemplate(SceneObject& prototype) {
        prototype.SetActive(false);
        asset.SetName(prototype.GetName());
        asset.prototype = &prototype;
        ref.ref = &asset;
        ref.name = prototype.GetName();
    }
};

class SpawnTest : public gametest::UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        auto asset = std::make_unique<game::GameplaySettings>();
        asset->SetName("GameplaySettings");
        // Resources takes over the asset, and the tests keep this pointer to edit the table of
        // counts. They do so before the spawn that reads it.
        gameplay = &engine::Resources::Add(std::move(asset));
        // A fixed seed makes the random draws the same on each run.
        engine::Random::InitState(12345);
    }

    // An inactive prototype carrying an enemy tag, standing where a template's root would.
    engine::content::TemplateRef& EnemyTemplate(const std::string& name, Vector3 position = Vector3::zero()) {
        SceneObject& prototype = SceneObject::Create(name);
        prototype.GetTransform().SetPosition(position);
        // The tag is what Spawned later recognises copies by; a template without it would be
        // spawned but not counted.
        prototype.AddComponent<game::Enemy>();
        // The returned reference stays valid when more templates are added, since the vector moves
        // only the pointers and not the templates.
        return templates.emplace_back(std::make_unique<CodeTemplate>(prototype))->ref;
    }

    // A spawner with `points` children spread along x, created inactive so a test can set its fields first.
    SpawnPrefabsByRandomSpawnPoints& Spawner(int points) {
        SceneObject& o = Inactive("Spawner");
        // Points lie at x 0, 10, 20 and so on, all at height 1 and depth 5, so x alone tells which
        // point an enemy stands on.
        for (int i = 0; i < points; ++i)
            SceneObject::Create("point " + std::to_string(i), &o).GetTransform().SetPosition({i * 10.0f, 1.0f, 5.0f});
        return o.AddComponent<SpawnPrefabsByRandomSpawnPoints>();
    }

    // Copies and points are both children of the spawner. The enemy tag tells them apart, so the
    // points are left out.
    static std::vector<SceneObject*> Spawned(const SpawnPrefabsByRandomSpawnPoints& spawner) {
        std::vector<SceneObject*> out;
        const engine::Transform& t = spawner.GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i)
            if (t.GetChild(i).GetComponent<game::Enemy>()) out.push_back(&t.GetChild(i).GetSceneObject());
        return out;
    }

    gametest::InstalledStores stores;
    game::GameplaySettings* gameplay = nullptr;
    std::vector<std::unique_ptr<CodeTemplate>> templates;
};

struct CountCase {
    std::vector<Vector2> ranges;
    int passedLevels;
    std::map<int, double> shares;  // every value that may come, with its expected share
};

TEST_F(SpawnTest, TheCountIsARoundedDrawFromTheRangeOfThePassedLevelsWithEndsHalfAsLikely) {
    // A draw from 3 to 5 rounds to 3 below 3.5, to 4 from there to 4.5 and to 5 above, which are
    // stretches of 0.5, 1 and 0.5 out of 2, or shares of 0.25, 0.5 and 0.25. For 2.9 to 4.9 the
    // ends are cut to 2 and 4 first; without that, 5 would come up as well.
    const std::vector<CountCase> cases = {
        {{{2, 3}, {3, 5}}, 7, {{3, 0.25}, {4, 0.5}, {5, 0.25}}},  // beyond the table: its last range
        {{{2, 3}, {3, 5}}, 0, {{2, 0.5}, {3, 0.5}}},
        {{{2, 3}, {3, 5}}, -3, {{2, 0.5}, {3, 0.5}}},               // below the table: its first range
        {{{2.9f, 4.9f}}, 0, {{2, 0.25}, {3, 0.5}, {4, 0.25}}},      // both ends truncated
        {{{6, 6}}, 2, {{6, 1.0}}},
    };
    // With 8000 draws a share of 0.5 has a standard deviation of about 0.006, so the tolerance of
    // 0.03 is more than five times as wide and still far smaller than the gap between 0.25 and
    // 0.5.
    constexpr int kDraws = 8000;
    for (const CountCase& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) ++seen[SpawnPrefabsByRandomSpawnPoints::SpawnCount(c.ranges, c.passedLevels)];
        // The two loops look both ways: this one finds values that should not come, the next one
        // finds expected values that came too rarely. A value that never came reads as 0 there.
        for (const auto& [value, n] : seen) EXPECT_TRUE(c.shares.contains(value)) << "unexpected count " << value;
        for (const auto& [value, share] : c.shares)
            EXPECT_NEAR(static_cast<double>(seen[value]) / kDraws, share, 0.03)
                << "count " << value << " for " << c.passedLevels << " passed levels";
    }
}

TEST_F(SpawnTest, AnEmptyCountTableIsAConfigurationError) {
    EXPECT_THROW(SpawnPrefabsByRandomSpawnPoints::SpawnCount({}, 0), engine::Failure);
}

TEST_F(SpawnTest, TheCountFollowsThePassedLevelsInTheStore) {
    // Both ranges have equal ends, so the count is certain: one passed level picks the second
    // entry and gives 3, where the first would give 1.
    gameplay->enemyCountPerLevel = {{1, 1}, {3, 3}};
    stores.saves.SaveInt("PassedLevels", 1);
    SpawnPrefabsByRandomSpawnPoints& spawner = Spawner(5);
    spawner._prefabs = {EnemyTemplate("grunt")};
    spawner.GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(Spawned(spawner).size(), 3u);
}

TEST_F(SpawnTest, MoreEnemiesThanPointsFillsEveryPointOnceAndLogsOneError) {
    gameplay->enemyCountPerLevel = {{6, 6}};
    SpawnPrefabsByRandomSpawnPoints& spawner = Spawner(4);
    spawner._prefabs = {EnemyTemplate("grunt"), EnemyTemplate("brute")};
    // Created before the spawner is switched on, so that it catches what the spawn logs.
    engine::CapturingSink log;
    spawner.GetSceneObject().SetActive(true);
    Step();

    const std::vector<SceneObject*> spawned = Spawned(spawner);
    ASSERT_EQ(spawned.size(), 4u);
    // Which enemy gets which point is random, so the positions are compared as a set. Two enemies
    // on one point would leave fewer than four values.
    std::set<float> xs;
    for (SceneObject* o : spawned) {
        const Vector3 p = o->GetTransform().Position();
        EXPECT_FLOAT_EQ(p.y, 1.0f);
        EXPECT_FLOAT_EQ(p.z, 5.0f);
        xs.insert(p.x);
    }
    EXPECT_EQ(xs, (std::set<float>{0.0f, 10.0f, 20.0f, 30.0f})) << "each enemy on a point of its own";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"There are no more free spawn points! Spawner"});
    // Each point is taken off the list as it is used, which is what keeps enemies from sharing
    // one.
    EXPECT_TRUE(spawner._points.empty());
}

TEST_F(SpawnTest, CopiesTakeTheTemplatesHeightAndRotationOnlyWhenAsked) {
    struct Case {
        bool yFromPrefab;
        bool rotationFromModel;
        float y;
        float yaw;
    };
    const std::vector<Case> cases = {{false, false, 1.0f, 0.0f}, {true, false, 7.0f, 0.0f}, {false, true, 1.0f, 90.0f},
                                     {true, true, 7.0f, 90.0f}};
    gameplay->enemyCountPerLevel = {{1, 1}};
    // The template stands at (3, 7, 3) turned by 90 degrees, and the single point at (0, 1, 5).
    // The values differ on each axis, so the result shows where each one came from: x and z from
    // the point in all four cases, height and turn from the template only with their flag.
    engine::content::TemplateRef& tilted = EnemyTemplate("tilted", {3, 7, 3});
    tilted.Get()->Prototype()->GetTransform().SetEulerAngles({0, 90, 0});
    for (const Case& c : cases) {
        SpawnPrefabsByRandomSpawnPoints& spawner = Spawner(1);
        spawner._prefabs = {tilted};
        spawner._yFromPrefab = c.yFromPrefab;
        spawner._rotationFromModel = c.rotationFromModel;
        spawner.GetSceneObject().SetActive(true);
        Step();
        const std::vector<SceneObject*> spawned = Spawned(spawner);
        ASSERT_EQ(spawned.size(), 1u);
        const engine::Transform& t = spawned[0]->GetTransform();
        EXPECT_NEAR(t.Position().x, 0.0f, 1e-4f);
        EXPECT_NEAR(t.Position().y, c.y, 1e-4f);
        EXPECT_NEAR(t.Position().z, 5.0f, 1e-4f);
        // The directions are compared instead of the angles, because one rotation can be written
        // with different Euler angles.
        EXPECT_NEAR(Vector3::Distance(t.Forward(), engine::Quaternion::Euler({0, c.yaw, 0}) * Vector3::forward()), 0.0f,
                    1e-4f)
            << "yFromPrefab " << c.yFromPrefab << " rotationFromModel " << c.rotationFromModel;
        // The copies are children of the spawner and go with it, so each case starts without those
        // of the case before.
        world->DestroyImmediate(&spawner.GetSceneObject());
    }
}

TEST_F(SpawnTest, CloneModeMovesTheTemplateObjectItselfOncePerCount) {
    gameplay->enemyCountPerLevel = {{2, 2}};
    SpawnPrefabsByRandomSpawnPoints& spawner = Spawner(2);
    engine::content::TemplateRef& only = EnemyTemplate("only", {-50, 0, -50});
    spawner._prefabs = {only};
    spawner._cloneMode = true;
    engine::Transform& model = only.Get()->Prototype()->GetTransform();
    // The version rises with each move. Only the last position can be seen afterwards, so the
    // difference of 2 is what proves that the template visited two points.
    const uint32_t before = model.Version();
    spawner.GetSceneObject().SetActive(true);
    Step();

    EXPECT_TRUE(Spawned(spawner).empty()) << "no copy is made";
    EXPECT_EQ(model.Version() - before, 2u) << "moved twice";
    const Vector3 p = model.Position();
    EXPECT_TRUE(p == Vector3(0, 1, 5) || p == Vector3(10, 1, 5)) << p.x << " " << p.y << " " << p.z;
    EXPECT_TRUE(spawner._points.empty()) << "both points were taken";
}

TEST_F(SpawnTest, WithoutTemplatesTheSpawnFailsWithItsMessage) {
    gameplay->enemyCountPerLevel = {{1, 1}};
    SpawnPrefabsByRandomSpawnPoints& spawner = Spawner(1);
    spawner.GetSceneObject().SetActive(true);
    try {
        // Called directly, with no Step after the activation, so the exception comes straight to
        // this catch.
        spawner.Spawn();
        FAIL() << "no failure";
    } catch (const engine::Failure& f) {
        EXPECT_STREQ(f.what(), "You trying to get random element from null or empty array!");
    }
}

TEST_F(SpawnTest, ARunningStateSpawnWaitsATenthOfARealSecondAndIgnoresTheTimeScale) {
    gameplay->enemyCountPerLevel = {{2, 2}};
    auto& machine = SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
    SpawnPrefabsByRandomSpawnPoints& spawner = Spawner(3);
    spawner._prefabs = {EnemyTemplate("grunt")};
    spawner._spawnOnlyOnRunningState = true;
    spawner.GetSceneObject().SetActive(true);
    Step(3);
    EXPECT_TRUE(Spawned(spawner).empty()) << "not at start";

    // With the scale at 0, a wait in game time would never end, so a spawn after this can only
    // come from real time.
    engine::Time::SetTimeScale(0.0f);
    machine.Push<game::RunningState>();
    // Four frames of 0.02 s make 0.08 s, short of the 0.1 s wait; the two after them bring it to
    // 0.12 s.
    Step(4, 0.02f);
    EXPECT_TRUE(Spawned(spawner).empty()) << "0.08 s after the start of the run";
    Step(2, 0.02f);
    EXPECT_EQ(Spawned(spawner).size(), 2u);
}

TEST_F(SpawnTest, AStartSpawnDoesNotSpawnAgainWhenTheLevelRuns) {
    gameplay->enemyCountPerLevel = {{1, 1}};
    auto& machine = SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
    SpawnPrefabsByRandomSpawnPoints& spawner = Spawner(3);
    spawner._prefabs = {EnemyTemplate("grunt")};
    spawner.GetSceneObject().SetActive(true);
    Step();
    // The spawner has already done its work at the start. Entering the running state must not set
    // off a second spawn, and the frames that follow give one time to show.
    machine.Push<game::RunningState>();
    Step(30);
    EXPECT_EQ(Spawned(spawner).size(), 1u);
}

TEST_F(SpawnTest, ALaterSpawnDoesNotTakeEarlierCopiesForSpawnPoints) {
    gameplay->enemyCountPerLevel = {{2, 2}};
    SpawnPrefabsByRandomSpawnPoints& spawner = Spawner(4);
    spawner._prefabs = {EnemyTemplate("grunt")};
    spawner.GetSceneObject().SetActive(true);
    Step();
    ASSERT_EQ(Spawned(spawner).size(), 2u);

    gameplay->enemyCountPerLevel = {{6, 6}};
    engine::CapturingSink log;
    // The spawn collects its points again, so all four are free although two were used before. If
    // the two copies counted as points, there would be six places, eight enemies in the end and no
    // error.
    spawner.Spawn();
    EXPECT_EQ(Spawned(spawner).size(), 6u) << "four more, one per point: the copies are no points";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"There are no more free spawn points! Spawner"});
}

// Counts what the trigger asks of it.
class CountingSpawner final : public game::UnitSpawner {
public:
    void Spawn() override { ++spawns; }
    int spawns = 0;
};

class SpawnerTriggerTest : public gametest::UnitWorldTest {
protected:
    // The object is built inactive so that the collider, the spawner and the flag are all in place
    // when the trigger wakes. The box reaches 2 units from its centre on each side, so a unit left
    // at the origin is inside it.
    game::InvokeUnitSpawnerTrigger& Trigger(bool destroy) {
        SceneObject& o = Inactive("Trigger");
        auto& trigger = o.AddComponent<game::InvokeUnitSpawnerTrigger>();
        o.AddComponent<engine::BoxCollider>().size = {4, 4, 4};  // left solid: the trigger makes it one
        trigger.unitSpawner = &SceneObject::Create("Spawner").AddComponent<CountingSpawner>();
        trigger.destroy = destroy;
        o.SetActive(true);
        return trigger;
    }
    // A floating body on the unit's root, inside the trigger's volume.
    static engine::SphereCollider& Body(SceneObject& root) {
        // Without gravity the body stays where it is put and does not fall out of the volume
        // during the steps.
        root.AddComponent<engine::Rigidbody>().useGravity = false;
        return root.AddComponent<engine::SphereCollider>();
    }
    static int Spawns(const game::InvokeUnitSpawnerTrigger& t) {
        // The cast holds only because Trigger puts a CountingSpawner into this field; another
        // spawner there would make it undefined.
        return static_cast<CountingSpawner*>(t.unitSpawner.Get())->spawns;
    }
};

TEST_F(SpawnerTriggerTest, OnlyThePlayersFirstEntryFiresAndTheColliderIsSwitchedOff) {
    game::InvokeUnitSpawnerTrigger& trigger = Trigger(false);
    EXPECT_TRUE(trigger.collider->isTrigger);

    // The enemy comes first and stays inside, so the count of 1 further down belongs to the
    // player's entry alone.
    gametest::UnitParts enemy = gametest::BuildUnit<game::EnemyUnit>("enemy", 10);
    Body(*enemy.root);
    enemy.root->SetActive(true);
    Step(5, 0.02f);
    EXPECT_EQ(Spawns(trigger), 0) << "an enemy does not fire it";

    gametest::UnitParts player = gametest::BuildUnit<game::PlayerUnit>("player", 10);
    engine::SphereCollider& body = Body(*player.root);
    player.root->SetActive(true);
    Step(5, 0.02f);
    EXPECT_EQ(Spawns(trigger), 1);
    EXPECT_FALSE(trigger.collider->IsEnabled());

    body.SetEnabled(false);  // leaves, then enters again
    Step(3, 0.02f);
    body.SetEnabled(true);
    Step(5, 0.02f);
    EXPECT_EQ(Spawns(trigger), 1);
    EXPECT_TRUE(trigger.GetSceneObject().ActiveSelf());
}

TEST_F(SpawnerTriggerTest, ADestroyingTriggerRemovesItsObjectAfterFiring) {
    game::InvokeUnitSpawnerTrigger& trigger = Trigger(true);
    // Both are held as Refs because the trigger and its object are gone after the steps, when the
    // plain reference may no longer be used. The spawner sits on an object of its own and is still
    // there to be asked for its count.
    engine::Ref<CountingSpawner> spawner(static_cast<CountingSpawner*>(trigger.unitSpawner.Get()));
    engine::Ref<SceneObject> object(&trigger.GetSceneObject());
    gametest::UnitParts player = gametest::BuildUnit<game::PlayerUnit>("player", 10);
    Body(*player.root);
    player.root->SetActive(true);
    Step(5, 0.02f);
    EXPECT_EQ(spawner->spawns, 1);
    EXPECT_FALSE(object);
}

class HasherTest : public gametest::UnitWorldTest {};

TEST_F(HasherTest, UnitHasherSeesTheCurrentTagsAndNeverAGoneOne) {
    SceneObject& a = SceneObject::Create("a");
    a.AddComponent<game::Enemy>();
    SceneObject& b = SceneObject::Create("b");
    game::Enemy& bTag = b.AddComponent<game::Enemy>();
    // A tag of the other kind, to show that the player does not get into the enemies' list.
    SceneObject::Create("player").AddComponent<game::Player>();
    // No hasher was placed in the world; the lookup itself supplies one, and it collects the tags
    // that exist at that moment.
    game::UnitHasher* hasher = game::LazySugar::FindLazy<game::UnitHasher>();
    ASSERT_NE(hasher, nullptr);
    EXPECT_EQ(hasher->Enemies().size(), 2u) << "gathered when created";

    world->DestroyImmediate(&a);
    // No Step comes between the destruction and this check, so a caller never meets a dead entry
    // within the same frame. New and switched-off tags, by contrast, are noticed only with the
    // next frame.
    ASSERT_EQ(hasher->Enemies().size(), 1u) << "a gone tag is left out at once";
    EXPECT_EQ(hasher->Enemies()[0].Get(), &bTag);

    SceneObject::Create("c").AddComponent<game::Enemy>();
    Step();
    EXPECT_EQ(hasher->Enemies().size(), 2u) << "a new tag is found by the next frame";
    b.SetActive(false);
    Step();
    EXPECT_EQ(hasher->Enemies().size(), 1u) << "an inactive one is not";
}

TEST_F(HasherTest, UnitsHasherDropsEnemiesThatDieWhileItIsEnabled) {
    std::vector<gametest::UnitParts> enemies;
    for (const char* name : {"e1", "e2", "e3"}) {
        enemies.push_back(gametest::BuildUnit<game::EnemyUnit>(name, 5));
        enemies.back().root->SetActive(true);
    }
    // The killer stays inactive until the list is made. Were it listed, the counts below would be
    // one higher.
    gametest::UnitParts killer = gametest::BuildUnit<game::EnemyUnit>("killer", 5);
    SceneObject& o = SceneObject::Create("Hasher");
    auto& hasher = o.AddComponent<game::UnitsHasher>();
    EXPECT_EQ(hasher.Enemies().size(), 3u) << "the inactive killer is not listed";
    killer.root->SetActive(true);

    // The damage equals the health of 5, so one hit kills. The others keep their order in the
    // list.
    enemies[1].damageable->ApplyDamage(*killer.unit, 5);
    ASSERT_EQ(hasher.Enemies().size(), 2u);
    EXPECT_EQ(hasher.Enemies()[0].Get(), enemies[0].unit);
    EXPECT_EQ(hasher.Enemies()[1].Get(), enemies[2].unit);

    // Switched off, the hasher no longer hears of deaths, so the first enemy stays listed after it
    // dies and the count remains 2.
    o.SetActive(false);
    enemies[0].damageable->ApplyDamage(*killer.unit, 5);
    EXPECT_EQ(hasher.Enemies().size(), 2u) << "not listening while disabled";
    // The loop covers all three: the one dropped at its death, the one that died unheard and the
    // one still alive. A handler left on any of them could call into a hasher that is disabled or
    // gone.
    for (const gametest::UnitParts& e : enemies)
        EXPECT_EQ(e.death->Died.Count(), 0u) << "no handler left behind, not even on the enemy that left the list";
}

}  // namespace
