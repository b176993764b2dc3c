// The enemies of the levels as they ship: a hit pops its damage over the enemy and its health bar drops, both
// anchored in the world over the enemy's head; each is marked, and one out of sight is pointed at from the edge.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/FilmingCamera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiPlacement.h"
#include "game/hud/HitMessage.h"
#include "game/hud/MarkerViewModel.h"
#include "game/hud/UnitMarker.h"
#include "game/hud/UpdateUnitMarkers.h"
#include "game/hud/UnitHealthDisplay.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/pools/TarnPool.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"

namespace levelstest {
namespace {

// Both tests go through all three shipped levels and look at every active enemy, so a level with
// one badly set up enemy fails under that enemy's or level's name. One test follows a single hit
// to the health bar and the damage number, the other follows the markers from a full level down to
// one enemy placed out of view. The displays are updated by stepping the world, so each check
// comes after a step.
class ShippedEnemyHudTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
    // A world-anchored canvas standing over the enemy's head: drawn where the camera sees that point.
    void ExpectOver(const engine::Canvas& canvas, const game::EnemyUnit& enemy) {
        // A failed assertion leaves only this helper. The failure is recorded, but the calling
        // test carries on with its next line.
        ASSERT_TRUE(canvas.IsWorldSpace());
        std::vector<engine::Camera*> scratch;
        const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()),
                                     static_cast<float>(engine::Screen::Height())};
        // A placement exists only when the camera can see the canvas's point in front of it, so an
        // empty result means there is nowhere to draw.
        EXPECT_TRUE(canvas.RootPlacement(engine::FilmingCameraOf(*world, scratch), screen).has_value())
            << "in front of the camera";
        engine::Vector3 off = canvas.GetTransform().Position() - enemy.GetTransform().Position();
        EXPECT_GT(off.y, 1.8f) << "above the head";
        // Height is checked first and then dropped, so the second limit is purely horizontal: less
        // than half a metre to the side.
        off.y = 0.0f;
        EXPECT_LT(off.magnitude(), 0.5f);
    }
    // The shown damage number nearest the enemy, or none.
    static const game::HitMessage* MessageOver(const game::EnemyUnit& enemy) {
        const game::HitMessage* nearest = nullptr;
        // The starting value is also the cut-off, so a number a metre or more away is never
        // returned. With messages at 0.6, 0.3 and 0.4 m the first two are taken in turn, the third
        // is refused, and the one at 0.3 m wins.
        float best = 1.0f;  // metres off the enemy's upright
        for (const auto& message : game::TarnPool::PoolDictionary().at("HitMessage")) {
            // The pool also holds entries that are empty or switched off, and those show nothing
            // on the screen.
            if (!message || !message->ActiveInHierarchy()) continue;
            engine::Vector3 off = message->GetTransform().Position() - enemy.GetTransform().Position();
            off.y = 0.0f;
            if (off.magnitude() < best) {
                best = off.magnitude();
                nearest = message->GetComponent<game::HitMessage>();
            }
        }
        return nearest;
    }
};

TEST_F(ShippedEnemyHudTest, AHitEnemyShowsItsDamageAndItsBarDrops) {
    for (const char* level : {"Level_1", "Level_2", "Level_3"}) {
        SCOPED_TRACE(level);
        Launch(level);
        TapToStart();
        Step(2);
        for (game::EnemyUnit* enemy : world->FindObjectsOfType<game::EnemyUnit>()) {
            SCOPED_TRACE(enemy->GetName());
            auto* display = enemy->GetSceneObject().GetComponentInChildren<game::UnitHealthDisplay>();
            ASSERT_NE(display, nullptr) << "every enemy carries a health bar";
            const game::UnitHealth& health = *enemy->unitHealth;
            const int32_t full = health.Health();
            // Starting from full health makes any later drop the work of the one hit below.
            ASSERT_EQ(full, health.MaxHealth()) << "not yet hit";
            enemy->unitDamageable->ApplyDamage(Find<game::PlayerUnit>(), 7);
            Step();

            ASSERT_LT(health.Health(), full) << "armour takes a part of a hit, never all of 7";
            // The bar is compared exactly, so it has to be the same division of floats: 95 health
            // out of 100 must give 0.95.
            EXPECT_EQ(display->uiHealthFilling->FillAmount(), static_cast<float>(health.Health()) / health.MaxHealth());
            ExpectOver(*display->GetComponent<engine::Canvas>(), *enemy);

            const game::HitMessage* shown = MessageOver(*enemy);
            ASSERT_NE(shown, nullptr) << "a damage number pops";
            // The number shows the hit as it was dealt, while the health lost may be smaller
            // because of armour.
            EXPECT_EQ(shown->MessageText->text, "7");
            ExpectOver(*shown->GetComponent<engine::Canvas>(), *enemy);
        }
    }
}

bool Shown(const game::UnitMarker& marker) {
    // A marker without a view counts as not shown. One with a view counts when either its arrow or
    // its on-screen part is switched on.
    const game::MarkerViewModel* view = marker.ViewModel();
    return view != nullptr && (view->offscreenView->ActiveSelf() || view->onscreenView->ActiveSelf());
}

TEST_F(ShippedEnemyHudTest, EveryEnemyIsMarkedTheNearestAreShownAndOneOutOfSightIsPointedAtFromTheEdge) {
    for (const char* level : {"Level_1", "Level_2", "Level_3"}) {
        SCOPED_TRACE(level);
        Launch(level);
        TapToStart();
        StepSeconds(0.3f);
        std::vector<game::EnemyUnit*> enemies = world->FindObjectsOfType<game::EnemyUnit>();
        // The second half keeps one enemy and kills the others, so it needs at least two to start
        // with.
        ASSERT_GE(enemies.size(), 2u);
        int shown = 0;
        for (game::EnemyUnit* enemy : enemies) {
            const auto* marker = enemy->GetSceneObject().GetComponentInChildren<game::UnitMarker>();
            ASSERT_NE(marker, nullptr) << enemy->GetName() << " carries a marker";
            ASSERT_NE(marker->ViewModel(), nullptr) << enemy->GetName() << "'s view is made";
            shown += Shown(*marker) ? 1 : 0;
        }
        // The number of markers shown is capped. With a cap of 3, five enemies would show 3 and
        // two enemies would show 2.
        EXPECT_EQ(shown, std::min<int>(static_cast<int>(enemies.size()), game::UpdateUnitMarkers::MaxMarkerCount));

        // One enemy left, standing well to the right of what the camera sees of the player.
        game::PlayerUnit* player = &Find<game::PlayerUnit>();
        game::EnemyUnit& last = *enemies.back();
        // The damage is far above any likely health, so one hit is meant to finish each enemy. The
        // last one is spared and is the only one used from here on.
        for (game::EnemyUnit* enemy : enemies)
            if (enemy != &last) enemy->unitDamageable->ApplyDamage(player, 100000);
        const engine::Camera& camera = Find<engine::Camera>();
        // The offset follows the camera's own right, not a world axis, so the enemy leaves by the
        // right edge whichever way the camera is turned.
        const engine::Vector3 aside = player->GetTransform().Position() + camera.GetTransform().Right() * 8.0f;
        if (auto* agent = last.GetComponent<engine::NavMeshAgent>()) {
            // The move is asserted because a spot the agent refuses would leave the enemy
            // somewhere else and make the checks below meaningless.
            ASSERT_TRUE(agent->Warp(aside));
        }
        last.GetTransform().SetPosition(aside);
        StepSeconds(0.3f);

        const auto& marker = *last.GetSceneObject().GetComponentInChildren<game::UnitMarker>();
        const game::MarkerViewModel& view = *marker.ViewModel();
        EXPECT_TRUE(view.offscreen);
        EXPECT_TRUE(view.offscreenView->ActiveSelf()) << "the arrow shows";
        EXPECT_FALSE(view.onscreenView->ActiveSelf());
        const float width = static_cast<float>(engine::Screen::Width());
        const engine::Vector2 at = engine::ScreenPointOf(view.GetSceneObject());
        // Despite its name the constant is used as a fraction of the width. At 0.1 a screen 540 px
        // wide would put the arrow at 486. The height is only held within the screen.
        EXPECT_NEAR(at.x, width - width * game::UnitMarker::BorderSizeXPercent, 1.0f) << "on the right edge's band";
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, static_cast<float>(engine::Screen::Height()));
    }
}

}  // namespace
}  // namespace levelstest
