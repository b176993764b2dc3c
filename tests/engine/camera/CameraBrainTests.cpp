// Which virtual camera the brain films through, and how it blends between them.
#include <gtest/gtest.h>

#include "engine/camera/CameraTestSupport.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/math/MathAssertions.h"

using namespace engine;
using mathtest::Near;
using mathtest::SameRotation;

namespace cameratest {
namespace {

// With no blend time the filmed position is the live camera's own in the same step, so it shows
// directly which camera won. A change of priority or enabling takes effect at the next Step.
TEST_F(CameraTest, TheLiveCameraIsTheEnabledOneOfHighestPriorityAndOnATieTheOneEnabledLast) {
    brain->blendTime = 0.0f;
    VirtualCamera& low = Virtual("Low", {1, 0, 0}, 5);
    VirtualCamera& first = Virtual("First", {2, 0, 0}, 10);
    VirtualCamera& second = Virtual("Second", {3, 0, 0}, 10);
    Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &second);
    EXPECT_EQ(Filmed(), (Vector3{3, 0, 0}));

    first.SetEnabled(false);
    first.SetEnabled(true);  // now the one enabled last
    Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &first);

    low.Priority = 11;
    Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
    // An inactive object takes its camera out of the choice although the component itself was not
    // disabled. First wins again, since its re-enabling still counts as later than Second's.
    low.GetSceneObject().SetActive(false);
    Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &first);
    // The reference first is dead from here on. Low is still inactive, so Second is the last
    // candidate.
    world.DestroyImmediate(&first.GetSceneObject());
    Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &second);
    EXPECT_EQ(Filmed(), (Vector3{3, 0, 0}));
}

TEST_F(CameraTest, TheFirstLiveCameraIsCutToAndAChangeBlendsPoseAndFieldOfViewEasedInAndOut) {
    brain->blendTime = 1.0f;
    Virtual("A", {0, 0, 0}, 10, 40.0f);
    VirtualCamera& b = Virtual("B", {10, 0, 0}, 5, 80.0f);
    b.GetTransform().SetEulerAngles({0, 90, 0});
    Step(0.25f);
    // A is reached in one step despite the blend time of a second, as nothing was filmed before it
    // to blend from.
    EXPECT_EQ(Filmed(), Vector3::zero());
    EXPECT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FALSE(brain->IsBlending());

    b.Priority = 20;
    struct Expect {
        float x;
        float fov;
        float yaw;
    };
    // Smooth step: 0.25 -> 0.15625, 0.5 -> 0.5, 0.75 -> 0.84375.
    const Expect steps[] = {{1.5625f, 46.25f, 14.0625f}, {5.0f, 60.0f, 45.0f}, {8.4375f, 73.75f, 75.9375f}};
    // The share of the way is 3t^2 - 2t^3. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, so x is
    // 10 * 0.15625 = 1.5625, the field of view 40 + 40 * 0.15625 = 46.25 and the yaw 90 * 0.15625
    // = 14.0625. B already counts as active in the first blended frame.
    for (const Expect& e : steps) {
        Step(0.25f);
        EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_TRUE(Near(Filmed(), {e.x, 0, 0}, 1e-4f));
        EXPECT_NEAR(camera->fieldOfView, e.fov, 1e-3f);
        EXPECT_TRUE(SameRotation(brain->GetTransform().Rotation(), Quaternion::Euler(0, e.yaw, 0), 1e-4f));
    }
    Step(0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Filmed(), (Vector3{10, 0, 0}));
    EXPECT_EQ(camera->fieldOfView, 80.0f);
    EXPECT_TRUE(SameRotation(brain->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)));
}

TEST_F(CameraTest, TheCameraBeingLeftKeepsFilmingWhileTheBlendRuns) {
    brain->blendTime = 1.0f;
    VirtualCamera& a = Virtual("A", {0, 0, 0}, 10);
    VirtualCamera& b = Virtual("B", {10, 0, 0}, 5);
    Step(0.25f);
    b.Priority = 20;
    Step(0.25f);
    a.GetTransform().SetPosition({0, 0, 8});  // A moves on: the blend starts from where it is now
    Step(0.25f);
    // Halfway between A's new place (0, 0, 8) and B at (10, 0, 0). A start frozen when the blend
    // began would give z = 0.
    EXPECT_TRUE(Near(Filmed(), {5, 0, 4}, 1e-4f));
}

TEST_F(CameraTest, AChangeDuringABlendStartsOverFromThePoseReached) {
    brain->blendTime = 1.0f;
    Virtual("A", {0, 0, 0}, 10);
    VirtualCamera& b = Virtual("B", {10, 0, 0}, 5);
    VirtualCamera& c = Virtual("C", {0, 0, 10}, 5);
    Step(0.25f);
    b.Priority = 20;
    Step(0.25f, 2);
    const Vector3 reached = Filmed();
    ASSERT_TRUE(Near(reached, {5, 0, 0}, 1e-4f));
    c.Priority = 30;
    b.GetTransform().SetPosition({-100, 0, 0});  // B no longer counts: the blend starts from the pose reached
    Step(0.25f);
    // The clock starts again at the change, so one step covers 0.15625 of the way from (5, 0, 0)
    // to C, about (4.22, 0, 1.56).
    EXPECT_TRUE(Near(Filmed(), Vector3::Lerp(reached, {0, 0, 10}, 0.15625f), 1e-4f));
    Step(0.25f, 3);
    EXPECT_TRUE(Near(Filmed(), {0, 0, 10}, 1e-5f));
}

TEST_F(CameraTest, WithABlendTimeOfZeroAChangeIsACut) {
    brain->blendTime = 0.0f;
    Virtual("A", {0, 0, 0}, 10);
    VirtualCamera& b = Virtual("B", {10, 0, 0}, 5, 30.0f);
    Step(0.25f);
    b.Priority = 20;
    Step(0.25f);
    EXPECT_EQ(Filmed(), (Vector3{10, 0, 0}));
    EXPECT_EQ(camera->fieldOfView, 30.0f);
}

TEST_F(CameraTest, WithNoLiveCameraTheCameraStaysWhereItWas) {
    brain->blendTime = 1.0f;
    VirtualCamera& a = Virtual("A", {4, 0, 0}, 10, 50.0f);
    Step(0.25f);
    a.SetEnabled(false);
    Step(0.25f, 2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(Filmed(), (Vector3{4, 0, 0}));
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    // The next one is blended to from there.
    Virtual("B", {8, 0, 0}, 10);
    // Half the blend time brings it halfway from the held x = 4 to 8. Unlike the very first
    // camera, this one is not cut to, because the brain already has a pose.
    Step(0.25f, 2);
    EXPECT_TRUE(Near(Filmed(), {6, 0, 0}, 1e-4f));
}

TEST_F(CameraTest, TheBrainFilmsTheShakenPoseAndFollowsAMovingTarget) {
    brain->blendTime = 0.0f;
    Transform& player = Target("Player", {0, 0, 0});
    VirtualCamera& v = Virtual("Follow", {});
    v.Follow = &player;
    v.LookAt = &player;
    v.Body.ShoulderOffset = {0, 3, 0};
    v.Body.CameraDistance = 4.0f;
    v.Noise.AmplitudeGain = 1.0f;
    Step(0.25f);
    EXPECT_EQ(Filmed(), v.State().position);
    EXPECT_EQ(brain->GetTransform().Rotation(), v.State().rotation);
    EXPECT_NE(Filmed(), v.UnshakenState().position);
    player.SetPosition({0, 0, 5});
    // Without shake the pose can be checked by number: 3 up and 4 behind the target at z = 5. It
    // arrives in this same step, so no damping is at work.
    v.Noise.AmplitudeGain = 0.0f;
    Step(0.25f);
    EXPECT_TRUE(Near(Filmed(), {0, 3, 1}, 1e-5f));
}

TEST_F(CameraTest, ACameraRigFromContentFilmsItsTarget) {
    contenttest::TempDir dir;
    contenttest::UseContent(dir.Path());
    // A destructor runs even when an ASSERT leaves the test early. The object is declared after
    // dir and so is destroyed first, while the directory still exists.
    struct Forget {
        ~Forget() { contenttest::ForgetContent(); }
    } forget;  // other suites find no content state of ours
    dir.Write("templates/Rig.json", R"({"name": "Rig", "children": [
        {"name": "Target", "transform": {"position": [0, 0, 5]}},
        {"name": "View", "components": [{"type": "VirtualCamera", "fields": {
            "Follow": {"object": "Rig/Target"}, "LookAt": {"object": "Rig/Target"}, "Priority": 30,
            "FieldOfView": 50,
            "Body": {"CameraDistance": 4, "ShoulderOffset": [0, 3, 0], "VerticalArmLength": 0, "Damping": [0, 0, 0]},
            "Noise": {"AmplitudeGain": 0, "FrequencyGain": 1, "PositionAmplitude": 0.1, "RotationAmplitude": 1,
                      "Frequency": 1}}}]},
        {"name": "Lens", "components": [{"type": "Camera", "fields": {
            "fieldOfView": 70, "nearClipPlane": 0.1, "farClipPlane": 200, "fogDensity": 0.02}},
            {"type": "CameraBrain", "fields": {"blendTime": 0.25}}]}]})");
    content::ErrorSink errors;
    content::Template* rig = content::ContentLibrary::Get().FindTemplate("Rig", errors);
    ASSERT_NE(rig, nullptr) << errors.ToString();
    SceneObject& made = content::Instantiate(*rig);
    Camera* lens = made.GetComponentInChildren<Camera>();
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(lens->fogDensity, 0.02f);
    EXPECT_EQ(lens->farClipPlane, 200.0f);
    Step(0.25f);
    // The fixture has a brain of its own on Main, so the rig's brain is looked up separately.
    CameraBrain* rigBrain = made.GetComponentInChildren<CameraBrain>();
    EXPECT_EQ(rigBrain->ActiveVirtualCamera(), made.GetComponentInChildren<VirtualCamera>());
    EXPECT_TRUE(Near(lens->GetTransform().Position(), {0, 3, 1}, 1e-5f));
    // The 70 given to the Lens is replaced by the virtual camera's 50 at once, in spite of the
    // 0.25 blend time, because this is the first live camera.
    EXPECT_EQ(lens->fieldOfView, 50.0f);
}

}  // namespace
}  // namespace cameratest
