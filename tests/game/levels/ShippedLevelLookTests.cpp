// The look of the levels as they ship: what blocks is drawn at its own size, each level in colours of its own,
// units drawn on the models their animators move, and weapons that grow heavier with every rank.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponPreset.h"
#include "game/weapons/evolution/WeaponPrefabContainer.h"

namespace levelstest {
namespace {

using engine::MeshRenderer;
using engine::MeshShape;
using engine::SceneObject;

// The bounding volume of every part drawn under the object, a stand-in for how heavy it looks.
float DrawnVolume(const SceneObject& root) {
    // Each part adds its size as a box, so a sphere counts as the cube around it, overlaps count
    // twice and the scale of the objects is left out. Parts that are switched off count too. Two
    // parts of 1 × 0.2 × 0.1 and 0.5 × 0.2 × 0.2 give 0.02 + 0.02 = 0.04, and an object without
    // parts gives 0.
    float volume = 0.0f;
    for (const MeshRenderer* part : root.GetComponentsInChildren<MeshRenderer>(true))
        volume += part->size.x * part->size.y * part->size.z;
    return volume;
}

// This returns the template's own prototype, not a copy placed in the scene, so a test should only
// read from it. A missing template or prototype throws with the library's errors in the text,
// which fails the test with a reason instead of a null access.
SceneObject& Prototype(const std::string& templateName) {
    engine::content::ErrorSink errors;
    engine::content::Template* t = engine::content::ContentLibrary::Get().FindTemplate(templateName, errors);
    if (t == nullptr || t->Prototype() == nullptr)
        throw std::runtime_error("no template " + templateName + ": " + errors.ToString());
    return *t->Prototype();
}

// The look is judged from the data on the shipped components, such as shapes, sizes and colours,
// with no image compared. Two tests walk the objects of a running level, and the other two read
// weapon and effect prototypes from the content library after a level is launched.
class ShippedLevelLookTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
};

TEST_F(ShippedLevelLookTest, EveryLevelDrawsWhatBlocksAtItsSizeInAPaletteOfItsOwn) {
    // The set outlives the loop, so it gathers the floor colours of all three levels. Two levels
    // with the same floor would leave it with fewer than three entries.
    std::set<std::tuple<float, float, float>> floors;
    for (const char* level : {"Level_1", "Level_2", "Level_3"}) {
        SCOPED_TRACE(level);
        Launch(level);
        int blockers = 0;
        for (const engine::BoxCollider* box : world->FindObjectsOfType<engine::BoxCollider>()) {
            const SceneObject& o = box->GetSceneObject();
            // Triggers stop nobody, so they need no look. The search goes up through the parents
            // because a unit's collider may sit on a child of the unit.
            if (box->isTrigger || o.GetComponentInParent<game::Unit>() != nullptr) continue;  // units: their models
            SCOPED_TRACE(o.GetName());
            const MeshRenderer* look = o.GetComponent<MeshRenderer>();
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->shape, MeshShape::Box);
            // Size and centre must match the collider exactly, or the player would bump into
            // something drawn elsewhere.
            EXPECT_EQ(look->size, box->size);
            EXPECT_EQ(look->offset, box->center);
            ++blockers;
        }
        // Without this count a level with no blocking boxes would pass, since the loop would check
        // nothing.
        EXPECT_GE(blockers, 5) << "a floor and four edges at least";
        const engine::Color floor = world->FindObject("Floor")->GetComponent<MeshRenderer>()->color;
        floors.insert({floor.r, floor.g, floor.b});
    }
    EXPECT_EQ(floors.size(), 3u);
}

TEST_F(ShippedLevelLookTest, UnitsAreDrawnOnTheirAnimatedModelsAndEachKindLooksItsOwn) {
    Launch("Level_1");
    TapToStart();  // the placed enemies come in with the run
    std::set<std::tuple<MeshShape, float, float, float>> looks;
    std::set<std::string> kinds;
    for (game::Unit* unit : world->FindObjectsOfType<game::Unit>()) {
        SCOPED_TRACE(unit->GetName());
        EXPECT_EQ(unit->GetComponent<MeshRenderer>(), nullptr) << "the root does not move with the animation";
        // The body must sit on the object that carries the animator, so that it moves with the
        // animation.
        const SceneObject& model = unit->unitAnimator->AnimatorComponent->GetSceneObject();
        const MeshRenderer* body = model.GetComponent<MeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->blobShadow);
        EXPECT_GT(model.GetComponentsInChildren<MeshRenderer>().size(), 1u) << "a body and a head";
        // Within the unit's 0.8 m wide, 1.8 m tall hit box.
        for (const MeshRenderer* part : model.GetComponentsInChildren<MeshRenderer>()) {
            EXPECT_LE(part->size.x, 0.8f);
            // The top of a part is its local height plus its offset plus half its size: 1.5 + 0 +
            // 0.5 / 2 = 1.75 fits under 1.8. The small extra allows for rounding.
            EXPECT_LE(part->GetTransform().LocalPosition().y + part->offset.y + part->size.y / 2, 1.8f + 1e-4f);
        }
        const std::string name = unit->GetName();
        // The kind is the name up to the first space, so "Brute 2" gives "Brute". A name without a
        // space is kept whole.
        kinds.insert(name.substr(0, name.find(' ')));
        looks.insert({body->shape, body->color.r, body->color.g, body->color.b});
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Brute", "Player", "Shooter"}));
    // Three kinds must give three looks. Two kinds sharing a body would lower the number, and one
    // kind drawn in two ways would raise it.
    EXPECT_EQ(looks.size(), kinds.size()) << "every kind in a body of its own";
}

TEST_F(ShippedLevelLookTest, EachWeaponRankLooksHeavierThanTheOneBeforeAndIsHeldAsShown) {
    Launch("Level_1");
    engine::content::ErrorSink errors;
    auto* ranks = dynamic_cast<game::WeaponPrefabContainer*>(
        engine::content::ContentLibrary::Get().FindAsset("WeaponPrefabContainer", errors));
    // The cast gives null both when the asset is not found and when it is of another type, and the
    // test stops here in either case.
    ASSERT_NE(ranks, nullptr) << errors.ToString();
    ASSERT_EQ(ranks->prefabsOnCurrentTypes.size(), 8u);
    // Starting at zero makes the first rank draw something too. Each later rank must be strictly
    // larger, so two equal ranks in a row fail.
    float lighter = 0.0f;
    for (const auto& rank : ranks->prefabsOnCurrentTypes) {
        ASSERT_TRUE(rank.has_value());
        const SceneObject& weapon = rank->GetFirst().RequirePrototype("weapon");
        SCOPED_TRACE(weapon.GetName());
        const float shown =
            DrawnVolume(weapon.GetComponent<game::Weapon>()->Preset().modelPrefab.RequirePrototype("model"));
        EXPECT_GT(shown, lighter);
        // The weapon's whole hierarchy is measured against the preset's model alone, so an extra
        // or a lost part in the hands shows up as a difference.
        EXPECT_FLOAT_EQ(DrawnVolume(weapon), shown) << "the hands hold the model the demonstration shows";
        lighter = shown;
    }
}

TEST_F(ShippedLevelLookTest, RocketsShowTheirBodyAndExplosionsGlow) {
    Launch("Level_1");
    const SceneObject& rocket = Prototype("Rocket");
    const MeshRenderer* body = rocket.GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const float radius = rocket.GetComponent<engine::SphereCollider>()->radius;
    EXPECT_EQ(body->shape, MeshShape::Sphere);
    // The drawn size is a diameter, the collider holds a radius: 0.25 gives 0.5 on each side, so
    // the rocket looks as large as what hits.
    EXPECT_EQ(body->size, (engine::Vector3{2 * radius, 2 * radius, 2 * radius}));
    // The blast is a burst of glowing particles, played by the rocket when it hits.
    const engine::ParticleEffect* blast = Prototype("Explosion").GetComponent<engine::ParticleEffect>();
    ASSERT_NE(blast, nullptr);
    // Rate times duration is how many particles a blast gives off: 50 a second for 0.2 s makes 10,
    // the fewest accepted.
    EXPECT_GE(blast->rateOverTime * blast->duration, 10.0f);
    EXPECT_GT(blast->glow, 0.0f);
    // A blast with no opacity or no size would play without being seen, however many particles it
    // had.
    EXPECT_GT(blast->startColor.a, 0.0f);
    EXPECT_GT(blast->startSize, 0.0f);
}

}  // namespace
}  // namespace levelstest
