/*
 * Drives the movement components frame by frame with a scripted stick, keys and pointer, and
 * checks where objects end up and which events fire. Units and systems are built inactive, wired
 * by hand and only then activated, because activation installs them with whatever fields they have
 * at that moment. The order of activation also matters, as a system installed earlier runs earlier
 * in the frame. The stick and first-person tests share one floor and one capsule player, while the
 * later tests exercise single components without a unit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/movement/DynamicMouseLerpTransform.h"
#include "game/movement/FreezeTransformY.h"
#include "game/movement/ObstacleTouchDetector.h"
#include "game/movement/PlayerMovement.h"
#include "game/movement/PlayerSprint.h"
#include "game/movement/UnitFirstPersonAnimator.h"
#include "game/movement/UnitFirstPersonMovable.h"
#include "game/movement/UnitJoystickModelDirection.h"
#include "game/movement/UnitJoystickMoveDirection.h"
#include "game/movement/UnitMovableCharacterControllerAttached.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::KeyCode;
using engine::SceneObject;
using engine::Vector3;
using game::PlayerUnit;
using game::UnitMovableCharacterControllerAttached;
using gametest::BuildUnit;
using gametest::UnitParts;

// Differs from layer 0, which the first-person ground check looks at, so that the player's own
// capsule is not taken for ground.
constexpr int kPlayerLayer = 8;

class MovementTest : public gametest::UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        MakeInput();
        world->Extension<engine::PhysicsWorld>();
        SceneObject& floor = SceneObject::Create("Floor");
        // A box 1 high centred at -0.5 has its top face at y = 0, the height that the tests treat
        // as ground.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
    }

    engine::Joystick& Stick() {
        SceneObject& o = SceneObject::Create("Joystick");
        return o.AddComponent<engine::Joystick>();
    }
    // A capsule of height 2 standing with its feet at the origin; systems of the root installed on activation.
    template <typename Movable>
    UnitParts Player(float speed) {
        UnitParts p = BuildUnit<PlayerUnit, game::UnitDeathEmpty, game::UnitDamageable, game::UnitNoAttack, Movable>(
            "player", 10, 1, speed);
        p.root->SetLayer(kPlayerLayer);
        p.root->GetTransform().SetPosition({0, 1.0f, 0});
        auto& cc = p.root->AddComponent<engine::CharacterController>();
        // The cast is sound because BuildUnit was given the same Movable as its template argument.
        // The controller has to be set before the root is activated.
        static_cast<Movable*>(p.movable)->characterController = &cc;
        return p;
    }
    // Systems on their own object, installed (and so run) before any installed later.
    template <typename System>
    System& SystemObject(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = SceneObject::Create(name, parent);
        // Switched off before any component is added, so that installation waits until the caller
        // has filled in the fields and activated the object.
        o.SetActive(false);
        System& s = o.AddComponent<System>();
        o.AddComponent<game::TarnCacheInstallMachine>();
        return s;
    }
};

TEST_F(MovementTest, TheStickMovesTheUnitInWorldSpaceAtItsConfiguredSpeed) {
    struct Case {
        bool useGravity;
        Vector3 displacement;
    };
    // One frame of 0.02 s at speed 5 moves 5 * 0.02 = 0.1 along x. With gravity the same frame
    // also asks for 0.2 downward.
    for (const Case c : {Case{false, {0.1f, 0, 0}}, Case{true, {0.1f, -0.2f, 0}}}) {
        SCOPED_TRACE(c.useGravity ? "with gravity" : "without gravity");
        // The second case would otherwise find the first one's player, reader and stick still in
        // the world. They are destroyed at once, so the new ones never run beside them; on the
        // first pass there is nothing to find.
        if (SceneObject* old = world->FindObject("player")) world->DestroyImmediate(old);
        if (SceneObject* old = world->FindObject("reader")) world->DestroyImmediate(old);
        if (SceneObject* old = world->FindObject("Joystick")) world->DestroyImmediate(old);
        engine::Joystick& stick = Stick();
        auto& reader = SystemObject<game::UnitJoystickMoveDirection>("reader");
        UnitParts p = Player<UnitMovableCharacterControllerAttached>(5.0f);
        auto& mover = *static_cast<UnitMovableCharacterControllerAttached*>(p.movable);
        mover.useGravity = c.useGravity;
        p.root->AddComponent<game::TarnCacheInstallMachine>();
        reader.unitMovable = &mover;
        // The reader is activated ahead of the player, so in each frame the stick is read before
        // the mover uses the direction.
        reader.GetSceneObject().SetActive(true);
        p.root->SetActive(true);
        stick.SetScriptedDirection({1, 0});
        Step(3, 0.02f);  // settles; the stick takes the script at its next update
        mover.SetSpeed(50.0f);  // a pickup's change: this mover keeps the configured 5

        std::vector<Vector3> directions;
        // Subscribed only after the settling frames, so the list holds the events of the single
        // frame stepped below.
        mover.OnDirectionChanged.Subscribe([&](Vector3 d) { directions.push_back(d); });
        const Vector3 before = p.root->GetTransform().Position();
        Step(1, 0.02f);

        // One frame raises the event twice: first with the stick's direction, then with the
        // displacement worked out from it.
        ASSERT_EQ(directions.size(), 2u);
        EXPECT_NEAR((directions[0] - Vector3{1, 0, 0}).magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR((directions[1] - c.displacement).magnitude(), 0.0f, 1e-5f);
        const Vector3 moved = p.root->GetTransform().Position() - before;
        // At the speed of 50 set above, the step would have been 50 * 0.02 = 1.0. The y axis is
        // left unchecked, as the floor stops the fall that the displacement asks for.
        EXPECT_NEAR(moved.x, 0.1f, 1e-3f);
        EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    }
}

TEST_F(MovementTest, AReleasedStickLeavesTheUnitAndTheModelsFacingAlone) {
    engine::Joystick& stick = Stick();
    auto& reader = SystemObject<game::UnitJoystickMoveDirection>("reader");
    UnitParts p = Player<UnitMovableCharacterControllerAttached>(5.0f);
    auto& mover = *static_cast<UnitMovableCharacterControllerAttached*>(p.movable);
    mover.useGravity = true;
    auto& facing = p.root->AddComponent<game::UnitJoystickModelDirection>();
    facing.unit = p.unit;
    p.root->AddComponent<game::TarnCacheInstallMachine>();
    reader.unitMovable = &mover;
    reader.GetSceneObject().SetActive(true);
    p.root->GetTransform().SetPosition({0, 3.0f, 0});  // in the air: gravity would show
    p.root->SetActive(true);

    stick.SetScriptedDirection({0, -1});
    Step(3);
    // For unit vectors a dot product of 1 means the same direction, so the model faces -Z, where
    // the stick points.
    EXPECT_NEAR(Vector3::Dot(p.model->GetTransform().Forward(), {0, 0, -1}), 1.0f, 1e-4f);
    stick.SetScriptedDirection({0, 0});
    // The release takes effect at the stick's next update, so the resting position is read only
    // after these frames.
    Step(2);
    const Vector3 rest = p.root->GetTransform().Position();
    Step(10);
    EXPECT_EQ(p.root->GetTransform().Position(), rest) << "no move and no gravity while released";
    EXPECT_NEAR(Vector3::Dot(p.model->GetTransform().Forward(), {0, 0, -1}), 1.0f, 1e-4f);
}

TEST_F(MovementTest, TheStickMoverStopsForGoodWhenTheUnitDies) {
    engine::Joystick& stick = Stick();
    auto& reader = SystemObject<game::UnitJoystickMoveDirection>("reader");
    UnitParts p = Player<UnitMovableCharacterControllerAttached>(5.0f);
    auto& mover = *static_cast<UnitMovableCharacterControllerAttached*>(p.movable);
    p.root->AddComponent<game::TarnCacheInstallMachine>();
    reader.unitMovable = &mover;
    reader.GetSceneObject().SetActive(true);
    p.root->SetActive(true);
    stick.SetScriptedDirection({0, 1});
    Step(3);

    p.health->SetHealth(0);
    // Read right after the death with no step between, while the stick is still held, so a move in
    // any later frame would show.
    const Vector3 dead = p.root->GetTransform().Position();
    Step(5);
    EXPECT_FALSE(mover.IsOn());
    EXPECT_EQ(p.root->GetTransform().Position(), dead);
}

// A keyboard-moved player with its ground test at the feet against the floor's layer only.
class FirstPersonTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        p = Player<game::UnitFirstPersonMovable>(4.0f);
        movable = static_cast<game::UnitFirstPersonMovable*>(p.movable);
        SceneObject& feet = SceneObject::Create("feet", p.root);
        feet.GetTransform().SetLocalPosition({0, -1.0f, 0});
        // Bit 0 selects layer 0 alone, and the point is a child of the root, so the check travels
        // with the player.
        movable->groundCheck = {1u << 0, &feet.GetTransform(), 0.3f};
        p.root->GetTransform().SetPosition({0, 1.2f, 0});  // dropped, so it comes to rest as it would after a fall
    }
    void Activate() {
        p.root->AddComponent<game::TarnCacheInstallMachine>();
        p.root->SetActive(true);
        // Half a second for the feet to fall from 0.2 to the floor and settle before a test
        // begins.
        Step(30);
    }
    // The root sits at the middle of a capsule of height 2, so the feet are 1 below it.
    float Feet() const { return p.root->GetTransform().Position().y - 1.0f; }

    UnitParts p;
    game::UnitFirstPersonMovable* movable = nullptr;
};

TEST_F(FirstPersonTest, AJumpFromTheGroundPeaksAboutItsHeightAndLandsPressedDown) {
    Activate();
    ASSERT_TRUE(movable->IsGrounded());
    const float ground = Feet();
    int jumps = 0;
    movable->OnJumpPerformed.Subscribe([&] { ++jumps; });

    input->TapKey(KeyCode::Space);
    Step();
    EXPECT_EQ(jumps, 1);
    EXPECT_NEAR(movable->Velocity().y, 9.859f, 0.01f);
    float peak = ground;
    // Two seconds cover the rise and the landing, so the same loop finds the peak and leaves the
    // player at rest for the checks after it.
    for (int i = 0; i < 120; ++i) {
        Step();
        peak = std::max(peak, Feet());
    }
    // The height is sampled once a frame, and at about 9.86 units a second a frame covers some
    // 0.16, so the peak can only be matched roughly.
    EXPECT_NEAR(peak - ground, 1.8f, 0.12f);
    EXPECT_NEAR(Feet(), ground, 0.02f);
    EXPECT_TRUE(movable->IsGrounded());
    // On the ground the vertical speed rests at -2 and not at 0, which keeps the player pressed
    // against the floor.
    EXPECT_EQ(movable->Velocity().y, -2.0f);
}

TEST_F(FirstPersonTest, KeysMoveAlongTheUnitsOwnAxesAndTheAnimatorKnowsWhenItIsAirborne) {
    auto& animator = p.root->AddComponent<game::UnitFirstPersonAnimator>();
    animator.AnimatorComponent = p.engineAnimator;
    animator.firstPersonMovable = movable;
    // The setup must point to this animator before Activate, because the unit is installed then.
    p.setup->unitAnimator = &animator;
    // A quarter turn about the up axis carries the unit's forward from +Z to +X, so movement along
    // world axes would show as z instead of x.
    p.root->GetTransform().SetRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::up()));  // facing +X
    Activate();
    EXPECT_FALSE(p.engineAnimator->GetBool("MidAirState"));

    input->PressKey(KeyCode::W);
    // One second at speed 4 covers 4 units at most, and the check asks for more than half of that.
    Step(60);
    input->ReleaseKey(KeyCode::W);
    const Vector3 at = p.root->GetTransform().Position();
    EXPECT_GT(at.x, 2.0f) << "forward is the unit's facing, world +X";
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);

    // Lifted well out of the ground check's reach, so a single frame is enough to report the unit
    // airborne.
    p.root->GetTransform().SetPosition(at + Vector3{0, 5, 0});
    Step();
    EXPECT_TRUE(p.engineAnimator->GetBool("MidAirState"));
}

TEST_F(FirstPersonTest, SprintStartsOnlyOnTheKeyDownWhileMovingAndEndsEveryStillFrame) {
    auto& sprint = SystemObject<game::PlayerSprint>("sprint", p.root);
    sprint.firstPersonMovable = movable;
    sprint.GetSceneObject().SetActive(true);
    Activate();
    int started = 0, ended = 0;
    // Subscribed after Activate, whose 30 still frames would otherwise be counted as ended
    // sprints.
    sprint.OnSprintStarted.Subscribe([&] { ++started; });
    sprint.OnSprintEnded.Subscribe([&] { ++ended; });

    Step(3);
    EXPECT_EQ(ended, 3) << "standing still ends the sprint every frame";
    EXPECT_EQ(movable->Speed(), 4.0f);

    // The key goes down while the player stands still, so its one key-down frame is spent. Holding
    // it once D is pressed must not start a sprint.
    input->PressKey(KeyCode::LeftShift);  // held before moving: no sprint
    Step();
    input->PressKey(KeyCode::D);
    Step(5);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(movable->Speed(), 4.0f);

    input->ReleaseKey(KeyCode::LeftShift);
    Step();
    // Clears what the earlier frames added, so that the check after the next step covers only the
    // frame in which the sprint starts.
    ended = 0;
    input->PressKey(KeyCode::LeftShift);
    Step();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(movable->Speed(), 6.0f);
    input->ReleaseKey(KeyCode::LeftShift);
    Step();
    // D is still held, so letting go of shift alone has to bring the speed back from 6 to 4.
    EXPECT_EQ(movable->Speed(), 4.0f);
}

TEST_F(MovementTest, FreezeTransformYKeepsTheStartingHeight) {
    auto& freeze = SystemObject<game::FreezeTransformY>("hovering");
    engine::Transform& t = freeze.GetTransform();
    // Set before activation, because the height found at the start is the one kept. Later x and z
    // changes pass through, while y goes from 7 back to 2.
    t.SetPosition({0, 2, 0});
    freeze.GetSceneObject().SetActive(true);
    Step();
    t.SetPosition({3, 7, 4});
    Step();
    EXPECT_EQ(t.Position(), (Vector3{3, 2, 4}));
}

TEST_F(MovementTest, TheHeldObjectLeansAgainstTheMouseAndEasesBack) {
    auto& lean = SystemObject<game::DynamicMouseLerpTransform>("weapon");
    lean.GetSceneObject().SetActive(true);
    engine::Transform& t = lean.GetTransform();
    Step();
    // Gives the pointer a known starting place and a frame to register it, so that each move below
    // is a change of 10.
    input->PointerMove({0, 0});
    Step();
    for (int i = 0; i < 4; ++i) {
        input->PointerMove({static_cast<float>(10 * (i + 1)), 0});  // the mouse moves right
        Step();
    }
    // Euler angles may be given as 0 to 360, where a lean of -10 reads as 350. DeltaAngle brings
    // the value back to a signed one, so its direction can be tested.
    const float leaned = engine::Mathf::DeltaAngle(0.0f, t.LocalEulerAngles().y);
    EXPECT_LT(leaned, 0.0f) << "inverted: moving right leans left";
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, t.LocalEulerAngles().y), 0.0f, 0.01f);
}

TEST_F(MovementTest, OnlyMarkedObstaclesAreReportedWhenTheControllerBumpsIntoThem) {
    // Both walls have the same size and collider, so the mark is the only difference that can
    // explain a report.
    auto wall = [](const char* name, float x, bool marked) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition({x, 1, 0});
        o.AddComponent<engine::BoxCollider>().size = {1, 2, 10};
        if (marked) o.AddComponent<game::ObstacleColliderMark>();
    };
    wall("plain wall", 3, false);
    wall("obstacle", -3, true);
    SceneObject& body = SceneObject::Create("body");
    body.GetTransform().SetPosition({0, 1.05f, 0});
    auto& cc = body.AddComponent<engine::CharacterController>();
    auto& detector = body.AddComponent<game::ObstacleTouchDetector>();
    int touched = 0;
    detector.TouchedObstacle.Subscribe([&] { ++touched; });

    // The moves add up to 8, far beyond the plain wall's near face at 3 - 0.5 = 2.5, so the body
    // keeps pushing against it. The way back allows 12, enough to reach the obstacle's face at
    // -2.5.
    for (int i = 0; i < 40; ++i) cc.Move({0.2f, 0, 0});
    EXPECT_EQ(touched, 0);
    for (int i = 0; i < 60; ++i) cc.Move({-0.2f, 0, 0});
    EXPECT_GT(touched, 0);
}

TEST_F(MovementTest, PlayerMovementRunsAheadUntilTheGameIsLost) {
    SceneObject& runner = SceneObject::Create("runner");
    auto& movement = runner.AddComponent<game::PlayerMovement>();
    movement._speed = 6.0f;
    Step(30);
    // Thirty frames are half a second, so speed 6 gives 3.0. The tolerance of 0.15 is one and a
    // half frames of 0.1 each.
    EXPECT_NEAR(runner.GetTransform().Position().z, 3.0f, 0.15f);
    // The loss is signalled by a direct call, so no game state is needed. The position is read
    // straight after it, and not even one more frame of movement is allowed.
    movement.OnGameLose();
    const Vector3 stopped = runner.GetTransform().Position();
    Step(10);
    EXPECT_EQ(runner.GetTransform().Position(), stopped);
}

}  // namespace
