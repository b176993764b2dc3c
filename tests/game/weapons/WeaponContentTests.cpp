// The game's weapon data as designers left it: every rank in its place and usable.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/weapons/QRay.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "game/weapons/evolution/WeaponPrefabContainer.h"

namespace {

// The fixture pairs the real content with an empty world. The tests read the prototypes inside the
// templates and spawn nothing.
class WeaponContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        contenttest::UseContent(contenttest::RealContentDir().string());
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        // The world goes before the content is forgotten, so that no object in it outlives the
        // data it came from.
        world.reset();
        contenttest::ForgetContent();
    }
    // A failed lookup is recorded as a test failure but may still return null, so callers assert
    // the result before using it.
    engine::content::Template* Find(const std::string& name) {
        engine::content::ErrorSink errors;
        engine::content::Template* t = engine::content::ContentLibrary::Get().FindTemplate(name, errors);
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        return t;
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(WeaponContentTest, EveryRankHoldsAWeaponOfThatRankWithSaneTimingsAndEyes) {
    auto* list = engine::Resources::Load<game::WeaponPrefabContainer>("WeaponPrefabContainer");
    ASSERT_NE(list, nullptr);
    // The size is fixed first, since a missing rank at the end of the list would otherwise just
    // shorten the loop and go unnoticed.
    ASSERT_EQ(list->prefabsOnCurrentTypes.size(), 8u) << "knife to rocket launcher";
    for (std::size_t rank = 0; rank < list->prefabsOnCurrentTypes.size(); ++rank) {
        const auto& entry = list->prefabsOnCurrentTypes[rank];
        ASSERT_TRUE(entry.has_value()) << "rank " << rank;
        ASSERT_FALSE(entry->weapons.empty()) << "rank " << rank;
        for (const auto& ref : entry->weapons) {
            SCOPED_TRACE(ref.name);
            engine::content::Template* t = Find(ref.name);
            ASSERT_NE(t, nullptr);
            // The weapon is read from the prototype itself, so the check covers the authored
            // values and not those of a started copy.
            const game::Weapon* weapon = t->Prototype()->GetComponent<game::Weapon>();
            ASSERT_NE(weapon, nullptr);
            ASSERT_NE(weapon->weaponSettings.weaponManualSetup.Get(), nullptr) << "an uninstallable weapon";
            const game::WeaponPreset& preset = *weapon->weaponSettings.weaponPreset;
            // A rank is an index into the list and must equal the numeric value of the weapon
            // type: entry 0 may hold only weapons whose type has the value 0.
            EXPECT_EQ(static_cast<std::size_t>(preset.weaponType), rank);
            EXPECT_GE(preset.delayUntilPerformAttack, 0.0f);
            EXPECT_GE(preset.delayUntilEndAttack, 0.0f);
            EXPECT_GT(preset.damage, 0);
            EXPECT_GT(preset.cameraDistance, 0.0f);
            EXPECT_TRUE(preset.modelPrefab) << "every weapon is demonstrated";
            // A trigger zone is optional, but one that is named must exist and hold at least one
            // scanner; the search includes inactive children.
            if (preset.triggerZonePrefab) {
                engine::content::Template* zone = Find(preset.triggerZonePrefab.name);
                ASSERT_NE(zone, nullptr);
                EXPECT_FALSE(zone->Prototype()->GetComponentsInChildren<game::QRay>(true).empty()) << "a zone without eyes";
            }
        }
    }
}

}  // namespace
