// The hunting enemy in a loaded level: the game's shooter template on a baked floor, the player standing at the
// origin facing +Z with a knife that cannot reach it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/GeneralAISettings.h"
#include "game/flow/GameStateMachine.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/UnitWeaponAttack.h"
#include "game/weapons/WeaponPreset.h"
#include "support/LevelFloor.h"
#include "support/LoadedScene.h"

namespace {

using engine::Vector3;

// A floor 60 m wide around the player; enemies wander in a circle 4 m wide, 20 m behind the player.
std::string FloorJson() {
    return support::WalkableFloorJson(60) + R"(,
      {"name": "Wander Area", "transform": {"position": [0, 0, -20]}, "components": [
        {"type": "RadialFloor", "fields": {"floorRadius": 4}}]})";
}

std::string ShooterJson(double x, double z, double yaw) {
    // The y position stays 0, on the floor, and the yaw is in degrees about the vertical axis,
    // where 0 faces +Z as the player does.
    return R"({"name": "Shooter", "template": "EnemyShooter", "transform": {"position": [)" + std::to_string(x) +
           ", 0, " + std::to_string(z) + R"(], "rotation": [0, )" + std::to_string(yaw) + ", 0]}}";
}

// An obstacle the navigation mesh does not know about: only bumping into it stops a walker.
std::string CrateJson(double z) {
    // Centred at height 1 with a height of 2, the box stands on the floor. It is 1 deep, so its
    // faces lie half a metre either side of `z`.
    return R"({"name": "Crate", "transform": {"position": [0, 1, )" + std::to_string(z) + R"(]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [6, 2, 1]}}, {"type": "ObstacleColliderMark"}]})";
}

class EnemyAITest : public support::LoadedSceneTest {
protected:
    void SetUp() override {
        LoadedSceneTest::SetUp();
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::InitState(1);
    }
    // Loaded, not yet stepped: the behaviour has built its machine and entered wandering.
    void LoadLevel(double x, double z, double yaw, const std::string& extra = "") {
        // `extra` is appended directly after the shooter inside a JSON list, so it has to bring
        // its own leading comma.
        Load("Hunt", support::DuelScene("Knife", {}, FloorJson() + ",\n" + ShooterJson(x, z, yaw) + extra));
    }

    game::EnemyAI& Ai() { return On<game::EnemyAI>("Shooter"); }
    engine::NavMeshAgent& Agent() { return On<engine::NavMeshAgent>("Shooter"); }
    engine::Transform& Body() { return Object("Shooter").GetTransform(); }
    // Compares with the state object of this very enemy, not with a type or a name.
    bool Hunting() { return Ai().Fsm()->CurrentState() == Ai().HuntState(); }
    bool Wandering() { return Ai().Fsm()->CurrentState() == Ai().WanderingState(); }
    float Movement() { return On<engine::Animator>("Shooter/Model").GetFloat("Movement"); }
    // The player stands at the origin, so the length of the enemy's own position is the distance;
    // height is left out.
    float DistanceToPlayer() {
        const Vector3 p = Body().Position();
        return std::sqrt(p.x * p.x + p.z * p.z);
    }
    static game::GeneralAISettings& Settings() { return game::GeneralAISettings::Require(); }
};

TEST_F(EnemyAITest, AnEnemyOutOfSightWandersOverTheFloorAtWalkingPace) {
    // The enemy has the player's heading, so only the distance of 14 m keeps it from noticing. The
    // obstacle test starts from the same spot with the range raised to 20 and gets a hunt.
    LoadLevel(0, -14, 0);
    const Vector3 start = Body().Position();
    float fastest = 0.0f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Step();
        ASSERT_TRUE(Wandering()) << "frame " << frame;
        fastest = std::max(fastest, Agent().Velocity().magnitude());
    }
    EXPECT_GT(Vector3::Distance(Body().Position(), start), 2.0f) << "it walks";
    const Vector3 p = Body().Position();
    // The wander area is centred at z = -20, hence the + 20. Its floorRadius is 4, and the extra
    // half metre is allowance.
    EXPECT_LT(std::hypot(p.x, p.z + 20.0f), 4.5f) << "to points of the wander area";
    EXPECT_LE(fastest, Settings().wanderSpeed.y + 0.01f);
    EXPECT_FLOAT_EQ(Movement(), Settings().animator.wanderAnimatorMovementFactor);
}

// Called directly between frames, so that no step of the machine changes the flag in between.
TEST_F(EnemyAITest, TheHeadingDecidesOnlyTheFirstNoticeAndAggressionSeesThePlayerAtAnyHeading) {
    LoadLevel(0, -5, 0);
    Ai().SetEnabled(false);  // before its first step, which would notice the player
    // The player is 5 m away, inside this range; the cases that move it 6 m further put it at 11
    // m, outside.
    Settings().enemyVisionRange = 10.0f;
    Settings().angleVisionDifference = 45.0f;
    engine::Transform& player = Object("Player").GetTransform();
    const Vector3 near = player.Position();
    struct Case {
        float enemyYaw;
        Vector3 playerAt;
        bool seen;
        const char* why;
    };
    // The order counts, because each call may change whether the player is noticed and the next
    // case starts from that. The second case notices it, which is why the third passes at 180
    // degrees; the fourth forgets it, so the fifth fails at the same place and heading as the
    // third.
    const Case cases[] = {
        {180, near, false, "headings 180 apart: not noticed"},
        {30, near, true, "30 apart: noticed"},
        {180, near, true, "once noticed, any heading"},
        {180, near + Vector3{0, 0, 6}, false, "out of range: forgotten"},
        {180, near, false, "back in range at a far heading: not noticed again"},
        {44, near, true, "just inside the window"},
    };
    for (const Case& c : cases) {
        Body().SetEulerAngles({0, c.enemyYaw, 0});
        player.SetPosition(c.playerAt);
        EXPECT_EQ(Ai().IsPlayerInVisionZone(), c.seen) << c.why;
    }

    player.SetPosition(near + Vector3{0, 0, 6});
    Ai().IsPlayerInVisionZone();  // forgets the player
    player.SetPosition(near);
    // Heading and memory are both against noticing now, so only the aggression can make the next
    // check pass.
    Body().SetEulerAngles({0, 180, 0});
    Ai().SetToAgro(10);
    EXPECT_TRUE(Ai().IsAgro());
    EXPECT_TRUE(Ai().IsPlayerInVisionZone()) << "an aggressive enemy sees the player at any heading";
    player.SetPosition(near + Vector3{0, 0, 6});
    EXPECT_FALSE(Ai().IsPlayerInVisionZone()) << "but only within range";
}

TEST_F(EnemyAITest, ANoticedPlayerIsHuntedToTheWeaponsShotDistanceWhereTheEnemyStopsFacingItAndShoots) {
    LoadLevel(0, -8, 0);  // behind the player, heading the same way: noticed at its first step
    // The hunt takes its stop distance from the weapon, which arrives a frame after the start.
    Ai().SetEnabled(false);
    Step(2);
    Ai().SetEnabled(true);
    const float shotDistance = 6.0f;  // the enemy pistol preset's
    auto& playerHealth = On<game::UnitHealth>("Player");
    bool hunted = false;
    // The enemy disables its agent when it stops to shoot, so that ends the loop; three seconds is
    // the limit if it never does.
    for (int frame = 0; frame < 3 * 60 && Agent().IsEnabled(); ++frame) {
        Step();
        hunted = hunted || Hunting();
    }
    ASSERT_TRUE(hunted);
    ASSERT_FALSE(Agent().IsEnabled()) << "stopped within the shot distance";
    EXPECT_TRUE(Hunting());
    EXPECT_LE(DistanceToPlayer(), shotDistance + 0.1f);
    EXPECT_GT(DistanceToPlayer(), shotDistance - 0.5f) << "and not closer than it needs";
    EXPECT_FLOAT_EQ(Movement(), 0.0f);

    const Vector3 p = Body().Position();
    Step(3 * 60);
    EXPECT_LT(Vector3::Distance(p, Body().Position()), 0.01f) << "stands";
    // The player is at the origin, so the negated position points to it. A dot product above 0.99
    // allows about 8 degrees of error.
    const Vector3 towardPlayer = Vector3{-p.x, 0, -p.z}.normalized();
    EXPECT_GT(Vector3::Dot(Body().Forward(), towardPlayer), 0.99f) << "faces the player";
    EXPECT_LT(playerHealth.Health(), playerHealth.MaxHealth()) << "its pistol hits the player";
    const game::WeaponPreset* pistol = On<game::UnitWeaponAttack>("Shooter").CurrentPreset();
    ASSERT_NE(pistol, nullptr);
    // Lost health that divides evenly by the pistol's damage means that whole hits of that weapon
    // caused it.
    EXPECT_EQ((playerHealth.MaxHealth() - playerHealth.Health()) % pistol->damage, 0)
        << "in hits of the enemy pistol's " << pistol->damage;
}

TEST_F(EnemyAITest, DamageMakesAnEnemyHuntAPlayerItCannotNoticeUntilTheAggressionEnds) {
    LoadLevel(0, -5, 0);
    Settings().angleVisionDifference = 0.0f;  // no heading ever passes
    // A second within range without a hunt shows that the heading test does refuse the player, so
    // the hunt that follows comes from the damage.
    Step(60);
    ASSERT_TRUE(Wandering());
    auto& player = On<game::PlayerUnit>("Player");
    On<game::UnitDamageable>("Shooter").ApplyDamage(player, 1);
    Step();
    EXPECT_TRUE(Hunting());
    // Held within range by the hunt itself while aggressive; lost to the heading test afterwards.
    const float agroEnds = engine::Time::time() + Settings().damageAgroDuration;
    // Stops 0.1 s before the expected end, so that a frame of difference in timing cannot fail the
    // loop. The 12 frames after it take 0.2 s and so pass the end by about as much.
    while (engine::Time::time() < agroEnds - 0.1f) {
        Step();
        ASSERT_TRUE(Hunting()) << "at " << engine::Time::time();
    }
    Step(12);
    EXPECT_TRUE(Wandering());
}

TEST_F(EnemyAITest, BumpingIntoAnObstacleWhileHuntingSendsTheEnemyBackToWanderingForAWhile) {
    // The crate spans z from -10.5 to -9.5, between the enemy at -14 and the player at the origin.
    LoadLevel(0, -14, 0, ",\n" + CrateJson(-10));
    Settings().enemyVisionRange = 20.0f;
    int touchedAt = -1, frame = 0;
    bool hunted = false;
    for (; frame < 5 * 60 && touchedAt < 0; ++frame) {
        // Sampled before the step, so that `touchedAt` is set on the one frame where the hunt
        // turns into wandering, not by the wandering before the hunt.
        const bool wasHunting = Hunting();
        Step();
        hunted = hunted || Hunting();
        if (wasHunting && Wandering()) touchedAt = frame;
    }
    ASSERT_TRUE(hunted);
    ASSERT_GE(touchedAt, 0) << "gave up the hunt";
    // The crate's near face is at -10.5, and the enemy's centre stays behind it by about the
    // body's radius.
    EXPECT_LT(Body().Position().z, -10.4f) << "at the crate, on its far side";
    EXPECT_GT(Body().Position().z, -11.5f);

    // Six frames, or 0.1 s, are left off so that the check ends before hunting is allowed again. A
    // duration of 5 s gives 300 - 6 = 294 frames.
    const int blockedFrames = static_cast<int>(Settings().onTouchWallHuntDisabilityDuration * 60) - 6;
    for (int i = 0; i < blockedFrames; ++i) {
        Step();
        ASSERT_FALSE(Hunting()) << "hunting again " << i << " frames after the touch";
    }
}

TEST_F(EnemyAITest, AKilledEnemyStopsWhereItFell) {
    LoadLevel(0, -14, 0);
    // Waits up to three seconds for the enemy to get going; killed while standing, it would prove
    // nothing about stopping.
    for (int frame = 0; frame < 3 * 60 && Agent().Velocity().magnitude() < 1.0f; ++frame) Step();
    ASSERT_GE(Agent().Velocity().magnitude(), 1.0f) << "it walks when it is hit";

    On<game::UnitDamageable>("Shooter").ApplyDamage(On<game::PlayerUnit>("Player"), 1000);
    // Taken after the killing blow and before any step, so all later sliding is measured. At 1 m/s
    // a walker would cover a metre in the 60 frames below, against the 0.05 allowed.
    const Vector3 fell = Body().Position();
    Step(60);
    EXPECT_LT(Vector3::Distance(Body().Position(), fell), 0.05f);
    EXPECT_TRUE(Agent().isStopped);
    EXPECT_FALSE(Agent().IsEnabled());
    EXPECT_FALSE(Ai().IsEnabled());
}

TEST_F(EnemyAITest, AWonLevelSwitchesTheEnemyOffAndStopsItsAnimation) {
    LoadLevel(0, -14, 0);
    Step(30);
    On<game::GameStateMachine>("Boot").Push<game::WinState>();
    // The checks come one step after the win, and that step is also what lets the animator's
    // Movement value reach 0.
    Step();
    EXPECT_FALSE(Ai().IsEnabled());
    EXPECT_FALSE(Agent().IsEnabled());
    EXPECT_TRUE(Agent().isStopped);
    EXPECT_FLOAT_EQ(Movement(), 0.0f);
    const Vector3 p = Body().Position();
    Step(60);
    // Compared exactly, since nothing should move the enemy at all once the level is won.
    EXPECT_EQ(Body().Position(), p);
}

}  // namespace
