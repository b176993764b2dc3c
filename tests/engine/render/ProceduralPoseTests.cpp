// The pose the renderer adds to a unit, read from an animator playing the game's own unit controller the way
// the game drives it: "Movement" set while walking, ApplyDamage on the hit layer, attacks and Death on the
// action layer, and a swapped-in controller for the dance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralPose.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kActions = 1;
constexpr int kHits = 2;

float Angle(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
// How far the model's up axis leans from the world's: 0 standing, 90 lying.
float Tilt(const PoseOffset& pose) {
    // Rounding can push up.y slightly past 1, where acos gives NaN, hence the clamp. An up.y of 0
    // comes out as 90 degrees.
    const Vector3 up = pose.rotation * Vector3::up();
    return std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
}

// Each test gets a fresh world with one animator on the real unit controller. A test starts states
// or sets parameters, steps frames through Play and reads the pose computed from the animator and
// the world's clock. Tests may swap the controller, but one declared inside a test must be
// detached before that test returns, because the animator lives until the fixture is torn down.
class ProceduralPoseTest : public ::testing::Test {
protected:
    ProceduralPoseTest() {
        // The content must be chosen before the controller is looked up in the library below.
        contenttest::UseContent(contenttest::RealContentDir().string());
        world = std::make_unique<World>();
        world->Clock().SetFixedDeltaTime(3600.0f);  // no fixed steps: nothing here uses them
        content::ErrorSink errors;
        auto* controller = dynamic_cast<AnimatorController*>(
            content::ContentLibrary::Get().FindAsset("UnitAnimatorController", errors));
        EXPECT_NE(controller, nullptr) << errors.ToString();
        animator = &SceneObject::Create("Model").AddComponent<Animator>();
        animator->SetController(controller);
    }
    ~ProceduralPoseTest() override {
        // The world goes first, as its animator may still point at a controller that came from the
        // content library. The animator pointer is dangling from here on.
        world.reset();
        contenttest::ForgetContent();
    }

    // Steps `seconds` of frames; the pose at the game's time after each.
    template <typename Check>
    void Play(float seconds, Check check) {
        // Rounding rather than truncating keeps the frame count right when the division lands just
        // under a whole number: 0.5 seconds is 30 frames, not 29.
        for (int i = 0, frames = static_cast<int>(std::lround(seconds / kFrame)); i < frames; ++i) {
            world->Step(kFrame);
            check(Pose());
        }
    }
    // The pose is worked out on request, so it can be read right after Start or a weight change,
    // with no frame stepped in between.
    PoseOffset Pose() const { return ProceduralPose(*animator, world->Clock().Time()); }
    // As the game's unit animator starts a state: a cross-fade of no length on the state's layer.
    void Start(const char* state, int layer) { animator->CrossFadeInFixedTime(state, 0.0f, layer); }

    engine::CapturingSink log;
    std::unique_ptr<World> world;
    Animator* animator = nullptr;
};

TEST_F(ProceduralPoseTest, StandingStillGivesNoOffset) {
    animator->SetFloat("Movement", 0.0f);
    Play(2.0f, [](const PoseOffset& pose) {
        EXPECT_EQ(pose.translation, Vector3::zero());
        EXPECT_LT(Angle(pose.rotation, Quaternion::identity()), 1e-3f);
        EXPECT_EQ(pose.flash, 0.0f);
    });
}

TEST_F(ProceduralPoseTest, MovingBobsWithinASmallHeightAsFarAsTheUnitMoves) {
    float highest[3] = {0, 0, 0};
    const float movements[3] = {0.4f, 1.0f, -1.0f};  // wandering, hunting, backing away
    for (int i = 0; i < 3; ++i) {
        // The three speeds run one after another on the same animator, so each also covers the
        // change from the speed before it.
        animator->SetFloat("Movement", movements[i]);
        Play(2.0f, [&](const PoseOffset& pose) {
            EXPECT_GE(pose.translation.y, 0.0f);
            EXPECT_LE(pose.translation.y, 0.1f);
            EXPECT_EQ(pose.translation.x, 0.0f);
            EXPECT_LT(Tilt(pose), 10.0f);  // a sway, not a stumble
            EXPECT_EQ(pose.flash, 0.0f);
            highest[i] = std::max(highest[i], pose.translation.y);
        });
    }
    EXPECT_GT(highest[1], 0.05f);
    EXPECT_LT(highest[0], highest[1]);
    EXPECT_GT(highest[0], 0.0f);
    // Walking backwards bobs as high as walking forwards at the same speed; the small tolerance
    // allows for frames that miss the exact peak.
    EXPECT_NEAR(highest[2], highest[1], 0.005f);
}

TEST_F(ProceduralPoseTest, AHitFlashesThenFadesAndAnotherFlashesAnew) {
    // The second round begins once the first flash has reached 0 and the layer is back in its
    // resting state, so a flash of 1 there can only come from the new hit.
    for (int hit = 0; hit < 2; ++hit) {
        Start("ApplyDamage", kHits);
        EXPECT_EQ(Pose().flash, 1.0f);
        float last = 1.0f;
        Play(0.5f, [&](const PoseOffset& pose) {
            // Starting last at 1 and lowering it every frame makes this a check that the flash
            // never rises again during the fade.
            EXPECT_LE(pose.flash, last);
            last = pose.flash;
        });
        EXPECT_EQ(last, 0.0f);
        EXPECT_EQ(animator->CurrentStateName(kHits), "Still");
    }
}

TEST_F(ProceduralPoseTest, AStateShowsAsMuchAsItsLayerWeighs) {
    Start("ApplyDamage", kHits);
    animator->SetLayerWeight(kHits, 0.5f);
    // No frame passes after Start, so the flash is still full and the result is the weight alone:
    // 1 times 0.5.
    EXPECT_FLOAT_EQ(Pose().flash, 0.5f);
    animator->SetLayerWeight(kHits, 0.0f);
    EXPECT_EQ(Pose().flash, 0.0f);
}

TEST_F(ProceduralPoseTest, DeathTipsTheUnitOverToLyingWithinASecondAndItStaysDown) {
    animator->SetFloat("Movement", 1.0f);  // killed while running
    Start("Death", kActions);
    float last = 0.0f;
    Play(1.0f, [&](const PoseOffset& pose) {
        // The tilt may stand still but not swing back; the slack covers rounding in the angle.
        EXPECT_GE(Tilt(pose), last - 1e-3f);
        last = Tilt(pose);
    });
    EXPECT_NEAR(last, 90.0f, 0.5f);
    const PoseOffset lying = Pose();
    EXPECT_GT(lying.translation.y, 0.2f);  // resting on the floor, not half in it
    EXPECT_LT(lying.translation.y, 0.6f);

    // The unit's death freezes its animator: the pose holds, without the run's bob.
    animator->SetEnabled(false);
    // The world's clock keeps running while the animator is disabled, so a pose that still
    // followed the time would drift here.
    Play(1.0f, [&](const PoseOffset& pose) {
        EXPECT_NEAR(Tilt(pose), 90.0f, 0.5f);
        EXPECT_FLOAT_EQ(pose.translation.y, lying.translation.y);
    });
    // And the renderer still draws the body lying, not standing up again until it is removed.
    SceneObject& body = SceneObject::Create("Body");
    // The body has no animator of its own, so it can only be drawn lying by taking the pose from
    // the disabled animator on its parent.
    body.GetTransform().SetParent(&animator->GetTransform(), false);
    body.AddComponent<MeshRenderer>().shape = MeshShape::Capsule;
    MeshBatches batches;
    batches.Gather(*world);
    // This stops the test before the first instance is read from an empty list.
    ASSERT_EQ(batches.Instances(MeshShape::Capsule).size(), 1u);
    const float* model = batches.Instances(MeshShape::Capsule)[0].model;
    const Vector3 drawnUp{model[4], model[5], model[6]};  // the model matrix's second column
    EXPECT_LT(std::abs(drawnUp.y), 0.05f) << "the body's up axis should lie flat";
}

TEST_F(ProceduralPoseTest, AHeldWeaponWithItsOwnAnimatorFallsWithTheUnitAndKicksInItsHands) {
    AnimatorController weaponController;
    weaponController.AddLayer("Base");
    weaponController.AddState("Idle", 1.0f, true);
    weaponController.AddState("RegularShot", 0.25f, false);
    SceneObject& weapon = SceneObject::Create("Weapon");
    weapon.GetTransform().SetParent(&animator->GetTransform(), false);
    weapon.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.5f});
    auto& weaponAnimator = weapon.AddComponent<Animator>();
    weaponAnimator.SetController(&weaponController);
    SceneObject& barrel = SceneObject::Create("Barrel");
    barrel.GetTransform().SetParent(&weapon.GetTransform(), false);
    barrel.AddComponent<MeshRenderer>().shape = MeshShape::Box;

    Start("Death", kActions);
    Play(1.0f, [](const PoseOffset&) {});
    MeshBatches batches;
    batches.Gather(*world);
    ASSERT_EQ(batches.Instances(MeshShape::Box).size(), 1u);
    const float* lying = batches.Instances(MeshShape::Box)[0].model;
    EXPECT_LT(std::abs(lying[5]), 0.05f) << "the weapon lies with the unit that holds it";
    // The position is copied out now because lying points into the batches, which are gathered
    // again below.
    const Vector3 lyingAt{lying[12], lying[13], lying[14]};

    weaponAnimator.CrossFadeInFixedTime("RegularShot", 0.0f, 0);
    world->Step(kFrame);
    // Two frames are about 0.033 seconds, well inside the 0.25 second shot, so the weapon is
    // caught in mid-kick. The unit is already down, which leaves the shot as the cause of the
    // movement.
    world->Step(kFrame);
    batches.Gather(*world);
    const float* kicked = batches.Instances(MeshShape::Box)[0].model;
    const Vector3 kickedAt{kicked[12], kicked[13], kicked[14]};
    EXPECT_GT(Vector3::Distance(kickedAt, lyingAt), 0.02f) << "its own shot moves it in the unit's hands";
    // The weapon's animator outlives the local controller, so it must let go of it before the test
    // returns.
    weaponAnimator.SetController(nullptr);
}

TEST_F(ProceduralPoseTest, AttacksLungeForwardOrRecoilBackThenSettle) {
    struct Case {
        const char* state;
        float sign;  // +1 forward, -1 back
    };
    for (const Case c : {Case{"MeleeAttack", 1.0f}, Case{"ProjectileAttack", -1.0f}}) {
        SCOPED_TRACE(c.state);
        Start(c.state, kActions);
        float furthest = 0.0f;
        // Multiplying by the sign lets one pair of limits serve both attacks: a recoil to z -0.1
        // counts as -1 times -0.1 = 0.1.
        Play(0.3f, [&](const PoseOffset& pose) { furthest = std::max(furthest, c.sign * pose.translation.z); });
        EXPECT_GT(furthest, 0.05f);
        EXPECT_LT(furthest, 0.3f);
        Play(1.0f, [](const PoseOffset&) {});
        EXPECT_EQ(animator->CurrentStateName(kActions), "Idle");
        EXPECT_EQ(Pose().translation, Vector3::zero());
    }
}

TEST_F(ProceduralPoseTest, AShotKicksTheWeaponBackWithItsMuzzleUpThenItSettles) {
    content::ErrorSink errors;
    auto* weapon = dynamic_cast<AnimatorController*>(
        content::ContentLibrary::Get().FindAsset("WeaponAnimatorController", errors));
    ASSERT_NE(weapon, nullptr) << errors.ToString();
    animator->SetController(weapon);
    Start("RegularShot", 0);
    float back = 0.0f;
    float muzzleUp = 0.0f;
    Play(0.2f, [&](const PoseOffset& pose) {
        back = std::max(back, -pose.translation.z);
        // The height of the turned forward vector is the sine of the muzzle's pitch, and it is
        // positive only when the muzzle points up.
        muzzleUp = std::max(muzzleUp, (pose.rotation * Vector3::forward()).y);
    });
    EXPECT_GT(back, 0.08f);
    EXPECT_LT(back, 0.2f);
    EXPECT_GT(muzzleUp, 0.1f);  // about six degrees or more
    Play(0.6f, [](const PoseOffset&) {});
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(Pose().translation, Vector3::zero());
    animator->SetController(nullptr);
}

TEST_F(ProceduralPoseTest, TheDanceTurnsAndHops) {
    AnimatorController dance;
    dance.AddLayer("Base");
    dance.AddState("Dancing", 2.0f, true);
    animator->SetController(&dance);
    Start("Dancing", 0);
    float highest = 0.0f;
    float turned = 0.0f;
    Play(0.6f, [&](const PoseOffset& pose) {
        highest = std::max(highest, pose.translation.y);
        EXPECT_LT(Tilt(pose), 1e-2f);  // upright while turning
        const Vector3 facing = pose.rotation * Vector3::forward();
        // The angle is 0 facing forward along z and 90 facing x, so only a turn towards positive x
        // raises the maximum.
        turned = std::max(turned, std::atan2(facing.x, facing.z) * 180.0f / 3.14159265f);
    });
    EXPECT_GT(highest, 0.15f);
    EXPECT_GT(turned, 90.0f);
    animator->SetController(nullptr);  // the controller dies before the animator
}

}  // namespace
