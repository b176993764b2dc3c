/*
 * Runs the components that steer a virtual camera or hang objects on the scene camera, inside a
 * small world. The fixture supplies a flow machine and a virtual camera; pushing a running, win or
 * lose state sets off the reactions under test, and Step lets frames pass for those that need
 * time. Components are configured on an inactive object, which the test then activates itself.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "game/camera/CameraRigComponents.h"
#include "game/flow/GameStateMachine.h"
#include "game/units/UnitTag.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class CameraRigTest : public gametest::UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        machine = &SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
        SceneObject& o = SceneObject::Create("Virtual Camera");
        vcam = &o.AddComponent<engine::VirtualCamera>();
    }
    template <typename T>
    T& OnCamera() {
        SceneObject& o = vcam->GetSceneObject();
        // The object is switched off before the component is added and stays off on return, so the
        // caller can set fields before the component comes alive. Further calls may add more
        // components; nothing runs until the test activates the object.
        o.SetActive(false);
        T& c = o.AddComponent<T>();
        return c;
    }
    game::GameStateMachine* machine = nullptr;
    engine::VirtualCamera* vcam = nullptr;
};

TEST_F(CameraRigTest, PrioritiesChangeAfterADelayAtTheRunAndAtTheWin) {
    auto& after = OnCamera<game::SetCameraPriorityAfter>();
    after._priority = 20;
    after._after = 0.5f;
    auto& onRun = OnCamera<game::SetCameraPriorityOnGameRun>();
    onRun._priority = 15;
    auto& onWin = OnCamera<game::SetCameraPriorityOnGameWin>();
    onWin._priority = 30;
    vcam->GetSceneObject().SetActive(true);

    machine->Push<game::RunningState>();
    EXPECT_EQ(vcam->Priority, 15);
    // The change to 20 is due after 0.5 s, so 25 default frames have to fall short of that and 35
    // have to pass it. A different default frame length would call for other counts.
    Step(25);
    EXPECT_EQ(vcam->Priority, 15);
    Step(10);
    EXPECT_EQ(vcam->Priority, 20);
    machine->Push<game::WinState>();
    EXPECT_EQ(vcam->Priority, 30);
}

TEST_F(CameraRigTest, TheCameraFollowsTheScenesPlayerAsItsFlagsSay) {
    gametest::UnitParts player = gametest::BuildUnit<game::PlayerUnit>("player", 10);
    player.root->AddComponent<game::Player>();
    player.root->SetActive(true);
    auto& follow = OnCamera<game::VirtualCameraFollowPlayer>();
    follow.lookAt = false;
    vcam->GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(vcam->Follow.Get(), &player.root->GetTransform());
    EXPECT_FALSE(vcam->LookAt);

    SceneObject& other = SceneObject::Create("Other Camera");
    other.SetActive(false);
    auto& otherCam = other.AddComponent<engine::VirtualCamera>();
    auto& auto_ = other.AddComponent<game::CameraPlayerAutoFollow>();
    // The reverse of the first camera: here only LookAt is set and Follow stays empty, so the two
    // targets are switched independently.
    auto_._lookAt = true;
    other.SetActive(true);
    Step();
    EXPECT_FALSE(otherCam.Follow);
    EXPECT_EQ(otherCam.LookAt.Get(), &player.root->GetTransform());
}

TEST_F(CameraRigTest, FollowingAPlayerThatIsNotThereIsAnError) {
    OnCamera<game::VirtualCameraFollowPlayer>();
    engine::CapturingSink log;
    vcam->GetSceneObject().SetActive(true);
    Step();
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("no player unit"), std::string::npos);
}

TEST_F(CameraRigTest, AttachedObjectsHangOnTheCameraAtTheirOffset) {
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({1, 2, 3});
    SceneObject& wind = SceneObject::Create("wind");
    auto& attach = wind.AddComponent<game::AttachSelfToCameraOnStart>();
    attach._isZeroLocalPosition = false;
    attach.swift = {0, 0, 2};
    wind.AddComponent<game::SpeedWindEffect>();
    Step();
    EXPECT_EQ(wind.GetParent(), &camera);
    EXPECT_EQ(wind.GetTransform().LocalPosition(), (Vector3{0, 0, 2}));

    // A plain reference would dangle once the object is destroyed; the Ref can still be tested
    // afterwards and then reads as false.
    const engine::Ref<SceneObject> windObject(&wind);
    machine->Push<game::RunningState>();
    machine->Push<game::LoseState>();
    Step();
    EXPECT_FALSE(windObject) << "the speed wind goes when the level ends";
}

}  // namespace
