/*
 * Checks the small components that react to a unit's death, healing and the end of the match, and
 * the one that places its hands. The fixture puts the game in its running state and builds an
 * inactive player with a character controller mover. Tests add reactions to a child object, fill
 * in their fields, and activate the root last. They then change health, game state or switches and
 * look at the affected objects.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/flow/GameStateMachine.h"
#include "game/movement/UnitMovableCharacterControllerAttached.h"
#include "game/units/presentation/HandsInverseKinematicHolder.h"
#include "game/units/presentation/UnitReactions.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class ReactionTest : public gametest::UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        machine = &SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
        machine->Push<game::RunningState>();
        unit = gametest::BuildUnit<game::PlayerUnit, game::UnitDeathEmpty, game::UnitDamageable, game::UnitNoAttack,
                                   game::UnitMovableCharacterControllerAttached>("unit", 10);
        // A child of the inactive root, so components added here do not become active until the
        // test activates the unit.
        holder = &SceneObject::Create("reactions", unit.root);
    }
    game::GameStateMachine* machine = nullptr;
    gametest::UnitParts unit;
    SceneObject* holder = nullptr;
};

TEST_F(ReactionTest, DeathSwitchesOffWhatItShouldHealsRestartTheEffectAndTheEndStopsTheMover) {
    SceneObject& banner = SceneObject::Create("banner");
    SceneObject& sparkle = SceneObject::Create("sparkle");
    auto& off = holder->AddComponent<game::DisableOnUnitDeath>();
    off.unitDeath = unit.death;
    off.toDisable = &banner;
    auto& healed = holder->AddComponent<game::UnitParticleEffectOnHealed>();
    healed.unitHealth = unit.health;
    healed._healEffect = &sparkle;
    auto& stop = holder->AddComponent<game::StopUnitOnGameFinish>();
    // The cast relies on the mover kind the fixture passed to BuildUnit.
    stop.movable = static_cast<game::UnitMovableCharacterControllerAttached*>(unit.movable);
    int sparkleEnables = 0;
    struct EnableCounter final : engine::Component {
        int* count = nullptr;
        void OnEnable() override {
            // OnEnable can run inside AddComponent, before the pointer is assigned below; the null
            // check keeps that first enable out of the count.
            if (count) ++*count;
        }
    };
    sparkle.AddComponent<EnableCounter>().count = &sparkleEnables;
    unit.root->SetActive(true);

    // The unit is at full health, yet the heal is still announced. The effect object was already
    // active, so one more enable proves it was switched off first.
    unit.health->Heal(1);
    EXPECT_EQ(sparkleEnables, 1) << "switched off and on again";
    EXPECT_TRUE(sparkle.ActiveSelf());
    machine->Push<game::WinState>();
    EXPECT_FALSE(stop.movable->IsOn());
    // Comes after the win, so the death reaction is shown to work once the match has ended too.
    unit.health->SetHealth(0);
    EXPECT_FALSE(banner.ActiveSelf());
}

TEST_F(ReactionTest, HandsReachForTheirTargetsOnlyWhenAllowedAndSwitchedOn) {
    SceneObject& left = SceneObject::Create("left grip");
    left.GetTransform().SetPosition({-0.2f, 1.2f, 0.4f});
    SceneObject& right = SceneObject::Create("right grip");
    right.GetTransform().SetPosition({0.2f, 1.1f, 0.5f});
    auto& hands = holder->AddComponent<game::HandsInverseKinematicHolder>();
    hands.animator = unit.engineAnimator;
    hands.SetTargets(&left.GetTransform(), &right.GetTransform());
    hands.SetTargets(nullptr, nullptr);  // absent targets leave the hands as they are
    unit.root->SetActive(true);

    // The targets are set but both switches are still off, so the weights stay at 0.
    Step();
    EXPECT_EQ(unit.engineAnimator->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f) << "not allowed yet";
    hands.allowKinematic = true;
    hands.ikOn = true;
    Step();
    EXPECT_EQ(unit.engineAnimator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1.0f);
    // The right grip's position, which shows that the earlier call with null targets did not erase
    // the first pair.
    EXPECT_EQ(unit.engineAnimator->GetIKPosition(engine::AvatarIKGoal::RightHand), (Vector3{0.2f, 1.1f, 0.5f}));
    // Turning off ikOn alone is enough: allowKinematic stays true, and the next step brings the
    // weights back to 0.
    hands.ikOn = false;
    Step();
    EXPECT_EQ(unit.engineAnimator->GetIKRotationWeight(engine::AvatarIKGoal::LeftHand), 0.0f);
}

}  // namespace
