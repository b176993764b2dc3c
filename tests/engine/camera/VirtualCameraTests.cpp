// Where a virtual camera stands: the third-person body, look-at, damping and noise.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraTestSupport.h"
#include "engine/math/MathAssertions.h"

using namespace engine;
using mathtest::Near;
using mathtest::SameRotation;

namespace cameratest {
namespace {

TEST_F(CameraTest, ThirdPersonFollowStandsBehindTheTargetsHeadingWhateverItsTilt) {
    // Facing +X, so its right is -Z. Shoulder half a metre right and 1 up, arm 0.5 up, 4 back.
    for (Vector3 euler : {Vector3{0, 90, 0}, Vector3{30, 90, 10}}) {
        Transform& player = Target("Player", {1, 0, 2}, euler);
        VirtualCamera& v = Virtual("Follow", {50, 50, 50});
        v.Follow = &player;
        v.Body.ShoulderOffset = {0.5f, 1.0f, 0.0f};
        v.Body.VerticalArmLength = 0.5f;
        v.Body.CameraDistance = 4.0f;
        const CameraState& s = v.UpdateState(0.25f);
        EXPECT_TRUE(Near(s.position, {-3.0f, 1.5f, 1.5f}, 1e-5f)) << mathtest::Text(euler);
        EXPECT_TRUE(SameRotation(s.rotation, Quaternion::Euler(0, 90, 0))) << mathtest::Text(euler);
        // The pose it takes is its own object's too.
        EXPECT_TRUE(Near(v.GetTransform().Position(), s.position, 1e-5f));
        world.DestroyImmediate(&v.GetSceneObject());
    }
}

TEST_F(CameraTest, LookAtTurnsTheCameraToItsTarget) {
    Transform& player = Target("Player", {0, 0, 0});
    VirtualCamera& follower = Virtual("Follower", {});
    follower.Follow = &player;
    follower.LookAt = &player;
    follower.Body.ShoulderOffset = {0, 3, 0};
    follower.Body.CameraDistance = 4.0f;
    const CameraState& s = follower.UpdateState(0.25f);
    EXPECT_TRUE(Near(s.position, {0, 3, -4}, 1e-5f));
    EXPECT_TRUE(Near(s.rotation * Vector3::forward(), Vector3{0, -3, 4}.normalized(), 1e-5f));

    // Without a Follow target it stays where it stands and only turns.
    VirtualCamera& tripod = Virtual("Tripod", {5, 0, 0});
    tripod.LookAt = &player;
    const CameraState& t = tripod.UpdateState(0.25f);
    EXPECT_EQ(t.position, (Vector3{5, 0, 0}));
    EXPECT_TRUE(Near(t.rotation * Vector3::forward(), Vector3::left(), 1e-5f));
}

TEST_F(CameraTest, WithoutTargetsItFilmsFromItsObjectAndLeavesItAlone) {
    VirtualCamera& fixed = Virtual("Fixed", {1, 2, 3}, 10, 45.0f);
    fixed.GetTransform().SetEulerAngles({20, 0, 0});
    const uint32_t version = fixed.GetTransform().Version();
    const CameraState& s = fixed.UpdateState(0.25f);
    EXPECT_EQ(s.position, (Vector3{1, 2, 3}));
    EXPECT_TRUE(SameRotation(s.rotation, Quaternion::Euler(20, 0, 0)));
    EXPECT_EQ(s.fieldOfView, 45.0f);
    EXPECT_EQ(fixed.GetTransform().Version(), version);
}

TEST_F(CameraTest, DampingClosesNinetyNinePercentOfAJumpInItsTimePerAxis) {
    Transform& player = Target("Player", {0, 0, 0});
    VirtualCamera& v = Virtual("Follow", {});
    v.Follow = &player;
    v.Body.CameraDistance = 0.0f;
    v.Body.Damping = {0.0f, 0.0f, 1.0f};  // forward lags, sideways does not
    v.UpdateState(0.25f);
    player.SetPosition({2, 0, 4});
    EXPECT_TRUE(Near(v.UpdateState(0.25f).position, {2, 0, 4 * (1 - std::pow(0.01f, 0.25f))}, 1e-4f));
    v.UpdateState(0.25f);
    v.UpdateState(0.25f);
    EXPECT_TRUE(Near(v.UpdateState(0.25f).position, {2, 0, 3.96f}, 1e-4f));
    // No time, no move.
    EXPECT_TRUE(Near(v.UpdateState(0.0f).position, {2, 0, 3.96f}, 1e-4f));

    // Going live again starts from the target itself.
    player.SetPosition({-6, 0, 0});
    v.ResetDamping();
    EXPECT_TRUE(Near(v.UpdateState(0.25f).position, {-6, 0, 0}, 1e-5f));
}

// The shake on top of an unshaken pose, in the camera's own axes.
Vector3 Shake(const VirtualCamera& v) {
    return Quaternion::Inverse(v.UnshakenState().rotation) * (v.State().position - v.UnshakenState().position);
}

TEST_F(CameraTest, NoiseScalesWithItsAmplitudeGainAndRunsAtItsFrequencyGain) {
    VirtualCamera& still = Virtual("Still", {0, 1, 0});
    VirtualCamera& one = Virtual("One", {0, 1, 0});
    VirtualCamera& two = Virtual("Two", {0, 1, 0});
    VirtualCamera& fast = Virtual("Fast", {0, 1, 0});
    VirtualCamera& frozen = Virtual("Frozen", {0, 1, 0});
    one.Noise.AmplitudeGain = 1.0f;
    two.Noise.AmplitudeGain = 2.0f;
    fast.Noise.AmplitudeGain = 1.0f;
    fast.Noise.FrequencyGain = 2.0f;
    frozen.Noise.AmplitudeGain = 1.0f;
    frozen.Noise.FrequencyGain = 0.0f;
    const float dt = 1.0f / 32.0f;
    std::vector<Vector3> slow;
    std::vector<Vector3> quick;
    float largest = 0.0f;
    frozen.UpdateState(dt);
    const Vector3 frozenShake = Shake(frozen);
    for (int frame = 0; frame < 64; ++frame) {
        for (VirtualCamera* v : {&still, &one, &two, &fast, &frozen}) v->UpdateState(dt);
        EXPECT_EQ(still.State().position, still.UnshakenState().position);
        EXPECT_EQ(still.State().rotation, still.UnshakenState().rotation);
        EXPECT_TRUE(Near(Shake(two), 2.0f * Shake(one), 1e-5f)) << frame;
        EXPECT_TRUE(Near(Shake(frozen), frozenShake, 1e-6f)) << frame;
        const Vector3 s = Shake(one);
        largest = std::max({largest, std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        slow.push_back(s);
        quick.push_back(Shake(fast));
        EXPECT_EQ(one.GetTransform().Position(), (Vector3{0, 1, 0}));  // the object never shakes
    }
    // Twice the frequency: frame n of the fast one is frame 2n + 1 of the slow one (counted from its time 0).
    for (int n = 0; n < 31; ++n) EXPECT_TRUE(Near(quick[n], slow[2 * n + 1], 1e-4f)) << n;
    EXPECT_GT(largest, 0.5f * one.Noise.PositionAmplitude);  // it does shake
    EXPECT_LE(largest, one.Noise.PositionAmplitude);         // and no further than its amplitude
    EXPECT_GT(Quaternion::Angle(one.State().rotation, one.UnshakenState().rotation), 0.0f);
}

}  // namespace
}  // namespace cameratest
