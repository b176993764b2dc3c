/*
 * Builds a busy scene of 50 units, each with an animator, an audio source and a particle effect,
 * plus a main camera and three virtual cameras following a moving player. A step function sets
 * parameters, starts sounds, restarts effects and switches cameras on staggered frames, then steps
 * the world. After 300 such frames, 600 more must allocate nothing and log no errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ParticleEffect.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

TEST(PresentationAllocation, SteadyFramesOfAnimatorsSoundsEffectsAndCamerasAllocateNothing) {
    CapturingSink log;
    AnimatorController controller;
    controller.SetName("Unit");
    controller.AddLayer("Base");
    controller.AddState("Idle", 1.0f, true);
    controller.AddState("Run", 0.5f, true);
    controller.AddLayer("Actions", 1.0f, "Empty");
    controller.AddState("Shot", 0.2f);
    controller.AddState("Empty", 1.0f, true);
    // Shot was the first state added to the second layer and Empty the next, so they are states 0
    // and 1 here. The transitions are attached after both states exist, which keeps this reference
    // valid.
    AnimatorState& shot = controller.layers[1].states[0];
    AnimatorTransition back;
    back.to = "Empty";
    back.hasExitTime = true;
    back.duration = 0.25f;
    shot.transitions.push_back(back);
    AnimatorTransition fire;
    fire.to = "Shot";
    fire.duration = 0.1f;
    // Empty goes to Shot when Fire is triggered, and Shot returns by its exit time, so the layer
    // can fire again and again.
    fire.conditions.push_back({"Fire", AnimatorConditionMode::If, 0.0f});
    controller.layers[1].states[1].transitions.push_back(fire);
    AudioClip loop, blip;
    loop.SetName("Loop");
    loop.length = 0.7f;
    blip.SetName("Blip");
    blip.length = 0.15f;

    // Declared after the controller and the clips, so it is destroyed before them and its
    // components do not outlive what they point to.
    World world;
    std::vector<Animator*> animators;
    std::vector<AudioSource*> sources;
    std::vector<ParticleEffect*> effects;
    std::vector<VirtualCamera*> cameras;
    Transform& player = SceneObject::Create("Player").GetTransform();
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = SceneObject::Create("Unit" + std::to_string(i));
        Animator& a = o.AddComponent<Animator>();
        a.SetController(&controller);
        a.OnAnimatorIK.Subscribe(&a, [&a, &player] {
            a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
            a.SetIKPosition(AvatarIKGoal::RightHand, player.Position());
        });
        animators.push_back(&a);
        AudioSource& s = o.AddComponent<AudioSource>();
        s.clip = &loop;
        // Even units loop their clip and odd ones let it run out. Below, every third effect is
        // likewise set not to loop, so sounds and effects also end inside the measured frames.
        s.loop = i % 2 == 0;
        sources.push_back(&s);
        ParticleEffect& e = o.AddComponent<ParticleEffect>();
        e.looping = i % 3 != 0;
        e.duration = 0.3f;
        effects.push_back(&e);
    }
    SceneObject& main = SceneObject::Create("Main");
    main.AddComponent<Camera>();
    main.AddComponent<CameraBrain>().blendTime = 0.2f;
    for (int i = 0; i < 3; ++i) {
        VirtualCamera& v = SceneObject::Create("V" + std::to_string(i)).AddComponent<VirtualCamera>();
        v.Follow = &player;
        v.LookAt = &player;
        v.Body.Damping = {0.2f, 0.2f, 0.2f};
        v.Noise.AmplitudeGain = 0.5f;
        cameras.push_back(&v);
    }

    int frame = 0;
    auto step = [&] {
        ++frame;
        player.SetPosition({static_cast<float>(frame) * 0.01f, 0.0f, 0.0f});
        for (std::size_t i = 0; i < animators.size(); ++i) {
            Animator& a = *animators[i];
            a.SetFloat("Movement", static_cast<float>(frame % 7) / 7.0f);
            // Adding the unit's index spreads the work over frames: on frame 9 units 0, 9, 18 and
            // so on fire, on frame 10 units 8, 17, 26. The periods 9, 11, 5, 13 and 17 share no
            // factor, so the events keep meeting in new combinations.
            if ((frame + static_cast<int>(i)) % 9 == 0) a.SetTrigger("Fire");
            if ((frame + static_cast<int>(i)) % 11 == 0) a.CrossFade(frame % 2 ? "Run" : "Idle", 0.2f, 0);
            if ((frame + static_cast<int>(i)) % 5 == 0) sources[i]->PlayOneShot(&blip, 0.5f);
            if ((frame + static_cast<int>(i)) % 13 == 0) sources[i]->Play();
            if ((frame + static_cast<int>(i)) % 17 == 0) {
                effects[i]->Stop();
                effects[i]->Play();
            }
        }
        // Frames 40, 80 and 120 give cameras 1, 2 and 0 the priorities 50, 90 and 130. Each is
        // higher than those set before, so the lead keeps passing on. The 40 frames between
        // changes outlast the 0.2 s blend, which takes about 12.
        if (frame % 40 == 0) cameras[static_cast<std::size_t>(frame / 40) % 3]->Priority = 10 + frame;
        world.Step(1.0f / 60.0f);
    };
    // 300 frames are 5 s, enough for each kind of event, camera changes included, to have happened
    // several times before counting starts.
    for (int i = 0; i < 300; ++i) step();
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 0; i < 600; ++i) step();
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // Voices and effects are still live at the end, so the zero was not measured on a scene that
    // had gone quiet.
    EXPECT_GT(AudioSystem::Get().Voices().size(), 0u);
    EXPECT_GT(EffectsSystem::Get().LiveCount(), 0u);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    for (Animator* a : animators) a->SetController(nullptr);
}

}  // namespace
