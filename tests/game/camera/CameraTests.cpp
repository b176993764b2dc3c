/*
 * Covers the zoom, the shake and the fog of the game's camera, and the link from a weapon's attack
 * to the shake. The zoom blends distance and height towards its targets but stands still while the
 * shaker is active, so the two are tested together on one virtual camera. The shaker writes its
 * strength into that camera's noise gains, where the tests read it back. Time moves only through
 * Step and Seconds.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Failure.h"
#include "game/camera/CameraZoom.h"
#include "game/camera/ShakeCameraOnShotPerformed.h"
#include "game/frame/Refs.h"
#include "game/units/UnitTag.h"
#include "game/weapons/attacks/WeaponKinds.h"
#include "game/weapons/CombatTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A virtual camera with its shaker, registered as the start-up does, a scene camera and a zoom system.
class ZoomShakeTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        SceneObject& vcamObject = SceneObject::Create("Virtual Camera");
        vcamObject.SetActive(false);
        vcam = &vcamObject.AddComponent<engine::VirtualCamera>();
        vcam->Body.CameraDistance = 4.0f;
        vcam->Body.ShoulderOffset = {0, 3, 0};
        shaker = &vcamObject.AddComponent<game::CameraShaker>();
        vcamObject.AddComponent<game::TarnCacheInstallMachine>();
        vcamObject.SetActive(true);
        // The camera and the shaker are registered before the zoom object becomes active, so
        // whatever it looks up on waking is already there.
        game::Refs::InjectAsSingle(vcam);
        game::Refs::InjectAsSingle(shaker);
        SceneObject& cameraObject = SceneObject::Create("Main Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->fogDensity = 0.04f;
        SceneObject& zoomObject = SceneObject::Create("Zoom");
        zoomObject.SetActive(false);
        zoom = &zoomObject.AddComponent<game::CameraZoom>();
        zoomObject.AddComponent<game::TarnCacheInstallMachine>();
        zoomObject.SetActive(true);
        // These are the distance and shoulder height given to the virtual camera above, so a test
        // starts from a zoom at rest.
        zoom->SetZoom(4.0f, 3.0f);
    }
    // Profiles live as long as the test, as assets do.
    game::ShakeProfile& Profile(float intensity, float time, float delay = 0.0f) {
        // Growing a deque at its end leaves references to its elements valid, so a profile handed
        // out earlier survives the next call. A vector could move it.
        game::ShakeProfile& p = profiles.emplace_back();
        p.frequency = 2.0f;
        p.intensity = intensity;
        p.time = time;
        p.delay = delay;
        return p;
    }
    std::deque<game::ShakeProfile> profiles;

    engine::VirtualCamera* vcam = nullptr;
    game::CameraShaker* shaker = nullptr;
    engine::Camera* camera = nullptr;
    game::CameraZoom* zoom = nullptr;
};

TEST_F(ZoomShakeTest, AZoomReachesTheTargetsWithinOneOverItsSpeedAndOnlyANewTargetRestartsIt) {
    zoom->SetZoom(8.0f, 3.5f);
    Step();
    const float afterOneFrame = zoom->CurrentDistance();
    EXPECT_GT(afterOneFrame, 4.0f);
    EXPECT_LT(afterOneFrame, 4.2f) << "it starts slowly";
    zoom->SetZoom(8.0f, 3.5f);  // the same targets: the blend goes on
    Seconds(1.0f);
    EXPECT_EQ(zoom->CurrentDistance(), 8.0f);
    EXPECT_EQ(zoom->CurrentOffsetY(), 3.5f);
    Step();
    EXPECT_FALSE(zoom->InZooming());

    // Zero is the lowest speed allowed: the new target is accepted and the zoom counts as running,
    // yet the distance stays at 8. Below zero SetSpeed throws.
    zoom->SetSpeed(0.0f);
    zoom->SetZoom(6.0f, 3.4f);
    Seconds(2.0f);
    EXPECT_EQ(zoom->CurrentDistance(), 8.0f) << "speed 0 never moves";
    EXPECT_TRUE(zoom->InZooming());
    EXPECT_THROW(zoom->SetSpeed(-1.0f), engine::ArgumentOutOfRange);
}

TEST_F(ZoomShakeTest, AShakeFadesLinearlyHoldsTheZoomAndALaterStartRestartsIt) {
    game::ShakeProfile& profile = Profile(2.0f, 0.5f, 0.1f);
    zoom->SetZoom(8.0f, 3.0f);
    shaker->Shake(&profile);
    Seconds(0.05f);
    // With the delay of 0.1 s this start begins to shake at 0.15 s and ends at 0.65 s; the first
    // alone would have ended at 0.6 s. The checks follow at 0.15, 0.40, 0.63 and 0.73 s. At 0.40 s
    // half of the 0.5 s fade is over, so the intensity of 2 has dropped to 1.
    shaker->Shake(&profile);  // a second shot, 0.05 s later
    Seconds(0.1f);
    ASSERT_TRUE(shaker->InShaking());
    const float held = zoom->CurrentDistance();
    Seconds(0.25f);
    EXPECT_NEAR(vcam->Noise.AmplitudeGain, 1.0f, 0.1f) << "half way through the fade";
    EXPECT_EQ(zoom->CurrentDistance(), held) << "the zoom holds while the camera shakes";
    Seconds(0.23f);
    EXPECT_TRUE(shaker->InShaking()) << "the second start restarted the timer";
    Seconds(0.1f);
    EXPECT_FALSE(shaker->InShaking());
    EXPECT_NEAR(vcam->Noise.AmplitudeGain, 0.0f, 1e-4f);
    EXPECT_EQ(vcam->Noise.FrequencyGain, 2.0f);
    Step(3);
    EXPECT_GT(zoom->CurrentDistance(), held);

    game::ShakeProfile& endless = Profile(1.5f, 0.0f);
    shaker->Shake(&endless);
    Seconds(1.0f);
    EXPECT_EQ(vcam->Noise.AmplitudeGain, 1.5f) << "a profile with no time never fades";
}

TEST_F(ZoomShakeTest, FogThinsWithTheCamerasDistanceToThePlayer) {
    game::GameplaySettings::Instance()->maxCameraDistanceForZeroFog = 2.0f;
    SceneObject& player = SceneObject::Create("player");
    player.AddComponent<game::Player>();
    camera->GetTransform().SetPosition({0, 0, 3.5f});
    Step();
    // Half of the 0.04 set in SetUp. At 1.0, inside the limit of 2.0, the fog is gone entirely.
    EXPECT_NEAR(camera->fogDensity, 0.02f, 1e-6f);
    camera->GetTransform().SetPosition({0, 0, 1.0f});
    Step();
    EXPECT_EQ(camera->fogDensity, 0.0f);
}

TEST_F(ZoomShakeTest, OnlyThePlayersEffectiveAttacksShakeTheCamera) {
    game::ShakeProfile& profile = Profile(1.0f, 0.3f);
    game::WeaponPreset preset;
    preset.shakeProfile = &profile;
    // The enemy goes first: the player's shake lasts 0.3 s and would still be running one frame
    // into the next pass. Both pistols share the preset and its profile, so the kind of unit
    // holding the weapon is what decides.
    for (const bool player : {false, true}) {
        gametest::ArmedUnit owner = player ? Armed<game::PlayerUnit>("owner", Vector3::zero())
                                           : Armed<game::EnemyUnit>("owner", Vector3::zero());
        owner.parts.root->SetActive(true);
        auto& pistol = MakeWeapon<game::Pistol>(preset, player ? "player pistol" : "enemy pistol");
        owner.container->SetWeapon(WeaponOf(pistol));
        SceneObject& o = SceneObject::Create("shake on shot", &pistol.GetSceneObject());
        o.SetActive(false);
        o.AddComponent<game::ShakePlayerCameraOnAttack>().weaponAttack = &pistol;
        o.SetActive(true);

        pistol.OnAttackPerformed.Invoke();
        Step();
        EXPECT_EQ(shaker->InShaking(), player);
        world->DestroyImmediate(owner.parts.root);
    }
}

}  // namespace
