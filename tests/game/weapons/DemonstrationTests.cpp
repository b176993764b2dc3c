/*
 * Checks what a unit shows off: the display model of a newly adopted weapon, and the dance at the
 * end of a match. Adopting a weapon makes the show component spawn a copy of that preset's model
 * under the unit, and the tests follow the copy through growing, replacement and removal. The
 * dance tests push a win or lose state on the match's state machine and look at the animator, the
 * weapon and the steering. Components are wired on inactive objects and activated afterwards, and
 * the shared pool is reset around each test.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/animation/AnimatorController.h"
#include "game/camera/CameraZoom.h"
#include "game/frame/Refs.h"
#include "game/movement/UnitJoystickMoveDirection.h"
#include "game/pools/TarnPool.h"
#include "game/units/UnitHealth.h"
#include "game/units/presentation/Dancing.h"
#include "game/weapons/attacks/WeaponKinds.h"
#include "game/weapons/evolution/UnitShowNewWeapon.h"
#include "game/weapons/CombatTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using gametest::ArmedUnit;
using gametest::CodeTemplate;

class DemonstrationTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        game::TarnPool::Reset();
        unit = Armed<game::PlayerUnit>("unit", {2, 0, 0});
        unit.parts.root->SetActive(true);
        unit.driver()->DisableComponent();
        SceneObject& o = SceneObject::Create("show", unit.parts.root);
        // Kept inactive until the container and the death are assigned, so the component does not
        // wake with empty references.
        o.SetActive(false);
        show = &o.AddComponent<game::UnitShowNewWeapon>();
        show->weaponContainer = unit.container;
        show->unitDeath = unit.parts.death;
        o.SetActive(true);
    }
    void TearDown() override {
        game::TarnPool::Reset();
        CombatTest::TearDown();
    }
    // A weapon whose display model is a template of its own.
    void Adopt(const std::string& name) {
        // The model object becomes the inactive prototype of a template. What the unit shows is a
        // separate copy of it.
        SceneObject& model = SceneObject::Create(name + " model");
        const CodeTemplate& t = models.emplace_back(model);
        game::WeaponPreset& preset = presets.emplace_back();
        preset.modelPrefab = t.ref;
        preset.modelToShowScale = 2.0f;
        // Setting the weapon starts the demonstration within the call: the first test reads
        // CurrentShowModel right after Adopt, with no Step between.
        unit.container->SetWeapon(WeaponOf(MakeWeapon<game::Pistol>(preset, name)));
    }
    // Counts copies by name and parent. The prototypes have the same names but no parent, so
    // requiring the unit's root as parent leaves them out.
    int LiveModels() const {
        int n = 0;
        for (const auto& t : models)
            for (engine::Transform* c : world->FindObjectsOfType<engine::Transform>())
                n += c->GetName() == t.ref.name && c->Parent() == &unit.parts.root->GetTransform();
        return n;
    }

    ArmedUnit unit;
    game::UnitShowNewWeapon* show = nullptr;
    // Deques keep their elements in place when they grow. Each CodeTemplate holds a pointer to its
    // own asset, and weapons hold pointers to their presets, so a vector that reallocated would
    // leave those pointers dangling.
    std::deque<CodeTemplate> models;
    std::deque<game::WeaponPreset> presets;
};

TEST_F(DemonstrationTest, TheNewModelGrowsAboveTheUnitFollowsItAndIsGoneAfterThreeSeconds) {
    Adopt("pistol");
    engine::Transform* model = show->CurrentShowModel();
    ASSERT_NE(model, nullptr);
    // The unit stands at x = 2, and the model appears 1.3 above it at zero scale, before any frame
    // has passed.
    EXPECT_NEAR((model->Position() - Vector3{2, 1.3f, 0}).magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(model->LocalScale(), Vector3::zero());
    Seconds(0.6f);
    // The target is the preset's modelToShowScale of 2, reached by 0.6 s.
    EXPECT_NEAR(model->LocalScale().x, 2.0f, 0.01f);
    unit.parts.root->GetTransform().SetPosition({5, 0, 0});
    EXPECT_NEAR(model->Position().x, 5.0f, 1e-4f) << "it rides with the unit";
    const engine::Ref<engine::Transform> shown(model);
    // This brings the total to 0.6 + 2.2 = 2.8 s, just before the end; the next 0.4 s reach 3.2 s,
    // past it.
    Seconds(2.2f);
    EXPECT_TRUE(shown);
    Seconds(0.4f);
    // One further frame lets a removal requested during the last one take effect.
    Step();
    EXPECT_FALSE(shown) << "shrunk and removed about 3.0 s in";
}

TEST_F(DemonstrationTest, AChangeDuringADemonstrationReplacesItAndDeathEndsIt) {
    Adopt("pistol");
    const engine::Ref<engine::Transform> first(show->CurrentShowModel());
    Seconds(1.0f);
    Adopt("rifle");
    Step();
    EXPECT_FALSE(first) << "the first model goes at once";
    const engine::Ref<engine::Transform> second(show->CurrentShowModel());
    // About 3 s have now passed since the first demonstration began, but only 2 s since the
    // second. A leftover first routine would finish here and could take the wrong model with it.
    Seconds(2.0f);
    EXPECT_TRUE(second) << "the first routine's end does not touch the second model";
    EXPECT_EQ(LiveModels(), 1);

    // Setting the health to 0 brings on the death that the show component follows through
    // unitDeath.
    unit.parts.health->SetHealth(0);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(LiveModels(), 0);
}

TEST_F(DemonstrationTest, AtAWinALiveUnitDropsItsWeaponFacesTheCameraAndDances) {
    engine::AnimatorController dance;
    dance.AddLayer("Base");
    dance.AddState("Dancing", 2.0f, true);
    SceneObject& zoomObject = SceneObject::Create("zoom");
    // The zoom object stays inactive; the test only needs it registered in Refs as the single
    // CameraZoom.
    zoomObject.SetActive(false);
    auto& zoom = zoomObject.AddComponent<game::CameraZoom>();
    game::Refs::InjectAsSingle(&zoom);
    Adopt("pistol");
    // Held as a Ref because the dance destroys the weapon object, after which a plain pointer
    // could not be checked.
    const engine::Ref<SceneObject> weapon(&unit.container->GetWeapon()->GetSceneObject());
    SceneObject& o = SceneObject::Create("dancer", unit.parts.root);
    o.SetActive(false);
    auto& dancer = o.AddComponent<game::DancingOnGameWin>();
    dancer.unitAnimator = unit.parts.animator;
    dancer.dancingController = &dance;
    dancer.weaponContainer = unit.container;
    auto& steering = unit.parts.root->AddComponent<game::UnitJoystickMoveDirection>();
    o.SetActive(true);
    Step();

    machine->Push<game::WinState>();
    // Time for the model to finish turning before its angle is read.
    Seconds(0.6f);
    EXPECT_FALSE(weapon);
    // DeltaAngle compares across the wrap at 360 degrees, so 180 and -180 count as the same
    // facing.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(180.0f, unit.parts.model->GetTransform().EulerAngles().y), 0.0f, 0.5f);
    EXPECT_EQ(unit.parts.engineAnimator->GetController(), &dance);
    EXPECT_EQ(unit.parts.engineAnimator->CurrentStateName(0), "Dancing");
    EXPECT_FALSE(steering.isOn);
}

TEST_F(DemonstrationTest, ADeadUnitDoesNotDanceAtALoss) {
    engine::AnimatorController dance;
    dance.AddLayer("Base");
    dance.AddState("Dancing", 2.0f, true);
    Adopt("pistol");
    SceneObject& o = SceneObject::Create("taunt", unit.parts.root);
    o.SetActive(false);
    auto& dancer = o.AddComponent<game::DancingOnGameLose>();
    dancer.unitAnimator = unit.parts.animator;
    dancer.dancingController = &dance;
    dancer.weaponContainer = unit.container;
    o.SetActive(true);
    // The unit dies before the lose state is pushed, so the dancer already finds it dead when the
    // match ends.
    unit.parts.health->SetHealth(0);
    machine->Push<game::LoseState>();
    Step(5);
    // Both halves of the dance must be absent: the animator has not been given the dance
    // controller, and the weapon is still held.
    EXPECT_NE(unit.parts.engineAnimator->GetController(), &dance);
    EXPECT_NE(unit.container->GetWeapon(), nullptr);
}

}  // namespace
