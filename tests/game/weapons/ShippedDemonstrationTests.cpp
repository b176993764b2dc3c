// The new-weapon demonstration of the player as it ships: every rank's display model spins clear above the
// player's head, so that it never reads as a second weapon in the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/units/Unit.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/evolution/UnitEvolveWeaponOnKill.h"
#include "game/weapons/evolution/UnitShowNewWeapon.h"

namespace levelstest {
namespace {

struct Span {
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
};

// How high the boxes around the renderers under `root` reach, leaving out what `skip` holds.
Span HeightOf(const engine::SceneObject& root, const engine::SceneObject* skip = nullptr) {
    Span span;
    for (const auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (skip != nullptr && r->GetSceneObject().IsChildOf(*skip)) continue;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 half = r->size * 0.5f;
            const engine::Vector3 at{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                     corner & 4 ? half.z : -half.z};
            const float y = r->GetTransform().TransformPoint(r->offset + at).y;
            span.bottom = std::min(span.bottom, y);
            span.top = std::max(span.top, y);
        }
    }
    return span;
}

class ShippedDemonstrationTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
};

TEST_F(ShippedDemonstrationTest, EveryRanksModelSpinsAboveThePlayersHead) {
    Launch("Level_1");
    Step(2);  // the first weapon arrives a frame after the unit
    game::PlayerUnit& player = Find<game::PlayerUnit>();
    // The fight would end the demonstrations early; only the player stays.
    for (auto* enemy : world->FindObjectsOfType<game::EnemyUnit>()) enemy->GetSceneObject().SetActive(false);
    auto& show = *player.GetComponent<game::UnitShowNewWeapon>();
    auto& evolution = *player.GetComponent<game::UnitEvolveWeaponOnKill>();

    int shown = 0;
    for (const game::Weapon* last = nullptr; evolution.weaponContainer->GetWeapon() != last;) {
        last = evolution.weaponContainer->GetWeapon();
        SCOPED_TRACE(last->GetName());
        StepSeconds(0.6f);  // grown to its full size
        const engine::Transform* model = show.CurrentShowModel();
        ASSERT_NE(model, nullptr);
        const float head = HeightOf(player.GetSceneObject(), &model->GetSceneObject()).top;
        EXPECT_GT(HeightOf(model->GetSceneObject()).bottom, head + 0.1f) << "clear of the head and the held weapon";
        ++shown;
        evolution.EvolveWeapon();
        Step();
    }
    EXPECT_EQ(shown, 8) << "the knife and every rank after it";
}

}  // namespace
}  // namespace levelstest
