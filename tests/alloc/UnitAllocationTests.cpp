/*
 * Steers a player with a scripted stick over a floor while a second unit is hit once per frame,
 * and counts heap allocations after a warm-up of 120 frames. The distance walked and the number of
 * damage events then show that the movers and the damage path were at work while nothing was
 * allocated.
 */
#include <gtest/gtest.h>

#include "engine/input/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/movement/UnitJoystickModelDirection.h"
#include "game/movement/UnitJoystickMoveDirection.h"
#include "game/movement/UnitMovableCharacterControllerAttached.h"
#include "game/units/UnitTestSupport.h"
#include "support/AllocationCounter.h"

namespace {

using engine::SceneObject;
using game::UnitMovableCharacterControllerAttached;

class UnitAllocation : public gametest::UnitWorldTest {};

// A stick-steered player walking a floor, facing its way, while another unit takes a hit every frame: the
// movers, the damage pipeline and their events allocate nothing once running.
TEST_F(UnitAllocation, SteeringWalkingAndTakingHitsAllocateNothing) {
    MakeInput();
    world->Extension<engine::PhysicsWorld>();
    SceneObject& floor = SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {1000, 1, 1000};
    engine::Joystick& stick = SceneObject::Create("Joystick").AddComponent<engine::Joystick>();

    gametest::UnitParts player =
        gametest::BuildUnit<game::PlayerUnit, game::UnitDeathEmpty, game::UnitDamageable, game::UnitNoAttack,
                            UnitMovableCharacterControllerAttached>("player", 100, 1, 5.0f);
    // The unchecked cast relies on BuildUnit having been given this mover type in its argument
    // list above; change both together.
    auto& mover = *static_cast<UnitMovableCharacterControllerAttached*>(player.movable);
    mover.characterController = &player.root->AddComponent<engine::CharacterController>();
    mover.useGravity = true;
    auto& reader = player.root->AddComponent<game::UnitJoystickMoveDirection>();
    reader.unitMovable = &mover;
    player.root->AddComponent<game::UnitJoystickModelDirection>().unit = player.unit;
    player.root->AddComponent<game::TarnCacheInstallMachine>();
    player.root->GetTransform().SetPosition({0, 1.1f, 0});
    // Activation comes last, when the mover has its controller and the reader its mover.
    player.root->SetActive(true);

    gametest::UnitParts target = gametest::BuildUnit<game::EnemyUnit>("target", 1000000);
    target.root->SetActive(true);
    gametest::UnitParts attacker = gametest::BuildUnit<game::EnemyUnit>("attacker", 10);
    attacker.root->SetActive(true);
    int damaged = 0;
    target.damageable->OnDamageApplied.Subscribe([&](int) { ++damaged; });

    auto frame = [&](int i) {
        const float phase = static_cast<float>(i % 240) / 240.0f;
        // The stick goes round four diagonals in 240 frames: (1, 0.5) at frame 0, (1, -0.5) at 60,
        // (-1, -0.5) at 120 and (-1, 0.5) from 181.
        stick.SetScriptedDirection({phase < 0.5f ? 1.0f : -1.0f, phase < 0.25f || phase > 0.75f ? 0.5f : -0.5f});
        target.damageable->ApplyDamage(*attacker.unit, 1);
        Step();
    };
    for (int i = 0; i < 120; ++i) frame(i);
    // The 600 counted frames are two and a half rounds of the stick. The odd half, spent at x =
    // -1, leaves a net displacement; whole rounds would bring the player back near this point.
    const engine::Vector3 before = player.root->GetTransform().Position();
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 120; i < 720; ++i) frame(i);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT((player.root->GetTransform().Position() - before).magnitude(), 1.0f) << "the player did walk";
    // The subscription precedes the warm-up, so its 120 hits count along with the 600 measured
    // ones.
    EXPECT_EQ(damaged, 720);
}

}  // namespace
