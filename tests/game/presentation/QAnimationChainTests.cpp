// Completion: chained animations, the completion event, removal after a single play, chain measures and the
// pool's resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "game/health/Health.h"
#include "game/pools/TarnPool.h"
#include "game/presentation/AnimationTestSupport.h"
#include "game/presentation/MovementAnimation.h"
#include "game/presentation/ScaleAnimation.h"
#include "game/presentation/TweenSettings.h"

namespace {

using engine::Vector3;
using game::AnimationPlayMode;
using game::MovementAnimation;
using game::QAnimation;
using game::ScaleAnimation;
using presentationtest::AnimationTest;
using presentationtest::ProbeAnimation;

// Steps chained animations in frames of 1/64 s and checks when each link plays, completes or
// disappears. A test makes the follow-up animations before the parent, because the parent's
// _onComplete list needs them, and then the parent's own start sets off the rest. Subscriptions to
// Completed and Refs that turn false record what happened. The chain measures are read from links
// wired by hand and not played, while the pool test reads the probe's hook trace around direct
// despawn and spawn calls.
class QAnimationChainTest : public AnimationTest {
protected:
    // The pool is reached through static calls and does not belong to the fixture, so each test
    // resets it, before the base class begins its own teardown.
    void TearDown() override {
        game::TarnPool::Reset();
        AnimationTest::TearDown();
    }

    // The move to z = 1 takes 0.25 s, which is 16 frames. With linear easing each frame adds 1/16,
    // so z tells how many frames a follower has played.
    MovementAnimation& Follower(const std::string& name, float startDelay) {
        return Make<MovementAnimation>(name, [&](MovementAnimation& a) {
            a._endPoint = {0.0f, 0.0f, 1.0f};
            a.duration = 0.25f;
            a.startDelay = startDelay;
            a._ease = engine::Ease::Linear;
            // Left at PlayOnStart: the chain has to take that away.
        });
    }
};

TEST_F(QAnimationChainTest, ChainedAnimationsStartTogetherWhenTheParentCompletesEachWithItsOwnDelay) {
    MovementAnimation& now = Follower("Now", 0.0f);
    MovementAnimation& later = Follower("Later", 0.125f);
    std::vector<std::string> order;
    ScaleAnimation& parent = Make<ScaleAnimation>("Parent", [&](ScaleAnimation& a) {
        a.to = 2.0f;
        a.duration = 0.25f;
        a._onComplete = {&now, &later};
    });
    parent.Completed.Subscribe([&] { order.push_back("parent"); });
    now.Completed.Subscribe([&] { order.push_back("now"); });
    later.Completed.Subscribe([&] { order.push_back("later"); });
    // The mode has changed as soon as the parent is made, before a frame has run. If it changed
    // later, both followers could already have played on their own start.
    EXPECT_EQ(now._playMode, AnimationPlayMode::PlayByScript);
    EXPECT_EQ(later._playMode, AnimationPlayMode::PlayByScript);

    auto z = [](const QAnimation& a) { return a.GetTransform().Position().z; };
    Frames(15);
    EXPECT_EQ(z(now), 0.0f);  // they did not play on their own start
    EXPECT_EQ(z(later), 0.0f);
    EXPECT_FALSE(now.CurrentTween().IsActive());
    Frames(1);  // the parent's last frame
    EXPECT_EQ(order, (std::vector<std::string>{"parent"}));
    EXPECT_TRUE(now.CurrentTween().IsActive());
    EXPECT_FALSE(later.CurrentTween().IsActive());  // still in its start delay

    Frames(8);
    // Eight of 16 frames put the first follower at 0.5, while the second has just used up its
    // 0.125 s delay. The tolerance is a frame and a half of linear movement, as a wait may end
    // slightly late.
    EXPECT_NEAR(z(now), 0.5f, 1.5f / 16.0f);
    EXPECT_NEAR(z(later), 0.0f, 1.5f / 16.0f);
    Frames(8);
    EXPECT_NEAR(z(now), 1.0f, 1.5f / 16.0f);
    EXPECT_NEAR(z(later), 0.5f, 1.5f / 16.0f);
    Frames(10);
    EXPECT_EQ(z(now), 1.0f);
    EXPECT_EQ(z(later), 1.0f);
    // The first follower ends 16 frames after the parent and the second 8 + 16 = 24 frames after
    // it, both within the 26 frames run since.
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "now", "later"}));
}

TEST_F(QAnimationChainTest, AChainReachesEveryLinkAndASingleLinkCompletesOnlyOnce) {
    // The links are made from last to first, as each one's list points to the next.
    MovementAnimation& third = Follower("Third", 0.0f);
    ScaleAnimation& second = Make<ScaleAnimation>("Second", [&](ScaleAnimation& a) {
        a.duration = 0.125f;
        a.to = 3.0f;
        a._onComplete = {&third};
    });
    ScaleAnimation& first = Make<ScaleAnimation>("First", [&](ScaleAnimation& a) {
        a.duration = 0.125f;
        a.to = 2.0f;
        a._onComplete = {&second};
    });
    int thirdDone = 0;
    third.Completed.Subscribe([&] { ++thirdDone; });
    // The links need 0.125 + 0.125 + 0.25 = 0.5 s. The other half second leaves time for a
    // repeated completion of the last link to show in the count.
    Seconds(1.0f);
    EXPECT_EQ(first.GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(second.GetTransform().LocalScale().x, 3.0f);
    EXPECT_EQ(third.GetTransform().Position().z, 1.0f);
    EXPECT_EQ(thirdDone, 1);
}

TEST_F(QAnimationChainTest, ASinglePlayRemovesItsTargetAfterTheDelayTheDurationAndTheKillDelay) {
    struct Case {
        const char* name;
        bool withHealth;
    };
    for (const Case c : {Case{"plain", false}, Case{"with health", true}}) {
        ScaleAnimation& scale = Make<ScaleAnimation>(c.name, [&](ScaleAnimation& a) {
            a.duration = 0.25f;
            a.startDelay = 1.0f;
            a._destroyOnFinish = true;
            if (c.withHealth) a.GetSceneObject().AddComponent<game::Health>()._maxPoints = 5.0f;
        });
        // The object is destroyed during the test, so its presence is asked of this Ref and not of
        // the component reference, which dangles afterwards.
        const engine::Ref<engine::SceneObject> object(&scale.GetSceneObject());
        int died = 0;
        if (game::Health* health = scale.GetSceneObject().GetComponent<game::Health>())
            health->Died.Subscribe([&] { ++died; });
        // Times are taken relative to this moment because the second case begins where the first
        // one left the clock.
        const float played = Now() + kFrame;  // it plays as it starts, in the next frame
        // The removal is due at 1.0 s delay + 0.25 s duration + 0.05 s kill delay = 1.3 s. The
        // loop stops a frame short of that, and the three frames after it absorb rounding to whole
        // frames.
        while (Now() < played + 1.3f - kFrame) {
            ASSERT_TRUE(object) << c.name << ": gone early, at " << Now() - played << " s";
            Frames(1);
        }
        Frames(3);
        EXPECT_FALSE(object) << c.name;
        // An object with health must report its death exactly once when it is removed. The plain
        // case has no Health to subscribe to, so its count stays 0.
        EXPECT_EQ(died, c.withHealth ? 1 : 0) << c.name;
    }
}

TEST_F(QAnimationChainTest, TheKillDelayComesFromTheSettingsAsset) {
    auto settings = std::make_unique<game::TweenSettings>();
    settings->SetName("TweenSettings");
    // With this value the removal is due at 0.25 + 0.5 = 0.75 s, between the checks at about 0.7 s
    // and 0.8 s. A kill delay of 0.05 s would have removed the object by the first check.
    settings->killDelay = 0.5f;
    engine::Resources::Add(std::move(settings));
    ScaleAnimation& scale = Make<ScaleAnimation>("Short", [](ScaleAnimation& a) {
        a.duration = 0.25f;
        a._destroyOnFinish = true;
    });
    const engine::Ref<engine::SceneObject> object(&scale.GetSceneObject());
    Seconds(0.7f);
    EXPECT_TRUE(object);
    Seconds(0.1f);
    EXPECT_FALSE(object);
}

TEST_F(QAnimationChainTest, ChainDurationAddsTheLongestBranchAndTheLastTweenIsWhereTheChainEnds) {
    // The return type is spelled out because a deduced one would be a value, and the addresses
    // compared below must be those of the components themselves.
    auto make = [&](const char* name, float d) -> ProbeAnimation& {
        return Make<ProbeAnimation>(name, [d](ProbeAnimation& a) {
            a._playMode = AnimationPlayMode::PlayByScript;
            a.duration = d;
        });
    };
    ProbeAnimation& a = make("A", 0.5f);
    ProbeAnimation& b = make("B", 0.25f);
    ProbeAnimation& c = make("C", 0.4f);
    ProbeAnimation& d = make("D", 0.3f);
    a._onComplete = {&b, &c};
    b._onComplete = {&d};
    // The branch through B and D gives 0.5 + 0.25 + 0.3 = 1.05 s, the one through C only 0.5 + 0.4
    // = 0.9 s. C is longer than B alone, so comparing direct followers without their own chains
    // would pick the wrong branch.
    EXPECT_FLOAT_EQ(a.ChainDuration(), 0.5f + 0.25f + 0.3f);
    EXPECT_EQ(&a.LastTweenInChain(), &d);
    EXPECT_EQ(&d.LastTweenInChain(), &d);

    // A chain that leads back to its start is measured once round, not forever.
    d._onComplete = {&a};
    EXPECT_FLOAT_EQ(a.ChainDuration(), 0.5f + 0.25f + 0.3f);
    EXPECT_EQ(&a.LastTweenInChain(), &d);
    // A link that names itself as its follower must not add its own duration again.
    a._onComplete.push_back(&a);
    EXPECT_FLOAT_EQ(a.ChainDuration(), 0.5f + 0.25f + 0.3f);
}

TEST_F(QAnimationChainTest, ThePoolsSpawnAndDespawnReturnItToTheFirstPlayWithANewTween) {
    ProbeAnimation& probe = Make<ProbeAnimation>("Coin", [](ProbeAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a.startDelay = 0.125f;
    });
    probe.Play();
    Seconds(0.25f);
    EXPECT_EQ(probe.Plays(), 1);
    const engine::Tween played = probe.CurrentTween();

    // Clearing the trace here leaves only what the pool calls cause.
    probe.hooks.clear();
    game::TarnPool::Despawn(probe.GetSceneObject(), 0.0f, true);
    EXPECT_EQ(probe.Plays(), 0);
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"reset", "create"}));
    EXPECT_NE(probe.CurrentTween(), played);

    game::TarnPool::Spawn(probe.GetSceneObject(), Vector3::zero(), engine::Quaternion::identity(), true);
    probe.Play();
    // The spawn repeats the reset and makes another tween. Play then records "first" and "play" at
    // once but no "create", since a tween already exists.
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"reset", "create", "reset", "create", "first", "play"}));
    EXPECT_EQ(probe.Plays(), 0);  // the start delay runs again
    Seconds(0.25f);
    EXPECT_EQ(probe.Plays(), 1);
}

TEST_F(QAnimationChainTest, ADestroyedAnimationLeavesNoTweenOnATargetThatLivesOn) {
    engine::SceneObject& box = engine::SceneObject::Create("Box");
    MovementAnimation& move = Make<MovementAnimation>("Mover", [&](MovementAnimation& a) {
        a._target = &box.GetTransform();
        a._endPoint = {1.0f, 0.0f, 0.0f};
        a.duration = 0.125f;
    });
    Seconds(0.25f);
    // The move ended after 0.125 s, yet its tween is still held. The target is another object that
    // survives, so destroying the animation has to release the tween.
    ASSERT_EQ(LiveTweens(), 1u);
    world->Destroy(&move.GetSceneObject());
    Frames(1);
    EXPECT_EQ(LiveTweens(), 0u);
}

}  // namespace
