#include <gtest/gtest.h>

#include "game/movement/NavMoverTestSupport.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMeleeProjectileAttack.h"
#include "support/AllocationCounter.h"

namespace {

class MeleeStrikeAllocation : public gametest::NavMoverTest {};

// A brute following a target that walks to and fro past it, striking whenever it is in reach: the mover, its
// strategy, the strike routine and its search allocate nothing once running.
TEST_F(MeleeStrikeAllocation, FollowingAndStrikingAllocateNothing) {
    gametest::MovedTarget target;
    game::UnitMeleeMovement melee;
    gametest::Walker brute =
        BuildWalker<game::UnitMeleeProjectileAttack>("Brute", {0, 0, -4}, target, melee, 50, 1, 3.5f);
    auto& attack = static_cast<game::UnitMeleeProjectileAttack&>(*brute.parts.attack);
    attack.attackType = game::AttackType::Melee;
    attack.unitAttackSettings.overlap.searchLayer = 1u << 9;
    attack.unitAttackSettings.overlap.overlapType = game::OverlapType::Sphere;
    attack.unitAttackSettings.overlap.sphereRadius = 1.5f;
    attack.unitAttackSettings.timings = {0.2f, 0.2f};
    int strikes = 0;
    attack.OnMeleeAttackPerformed.Subscribe([&] { ++strikes; });
    brute.parts.root->SetActive(true);

    auto frame = [&](int i) {
        target.position = {(i / 180) % 2 == 0 ? 4.0f : -4.0f, 0, 0};  // 3 s on each side
        Step();
    };
    for (int i = 0; i < 360; ++i) frame(i);
    const int warmStrikes = strikes;
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 360; i < 1080; ++i) frame(i);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(strikes, warmStrikes) << "the brute did strike";
}

}  // namespace
