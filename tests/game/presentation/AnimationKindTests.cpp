// What each kind of animation tweens, and how it reads its destination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/math/MathAssertions.h"
#include "game/presentation/AnimationTestSupport.h"
#include "game/presentation/FadeAnimation.h"
#include "game/presentation/JumpAnimation.h"
#include "game/presentation/MovementAnimation.h"
#include "game/presentation/PunchAnimation.h"
#include "game/presentation/RotateAnimation.h"

namespace {

using engine::Vector3;
using game::AnimationPlayMode;
using game::Axis;
using mathtest::Near;
using presentationtest::AlphaGraphic;
using presentationtest::AnimationTest;

// Tests here build one animation, play it by hand and read the result after a known time. With
// linear easing and 0.5 s, a full run is 32 frames of 1/64 s and the half-way values can be worked
// out by hand.
class AnimationKindTest : public AnimationTest {
protected:
    template <typename T>
    T& Scripted(const std::string& name, const std::function<void(T&)>& configure) {
        // These settings go in before configure runs, so a test can override them, as the half
        // move does with its duration. The object is still inactive at this point, and
        // PlayByScript keeps it still until Play is called.
        return Make<T>(name, [&](T& a) {
            a._playMode = AnimationPlayMode::PlayByScript;
            a._ease = engine::Ease::Linear;
            a.duration = 0.5f;
            configure(a);
        });
    }
};

// In axis mode the destination is a whole point, (0, 2, 0), with the other axes at zero. Read in
// the space of a parent at x = 10 it is (10, 2, 0) in the world; read as a world point it stays
// (0, 2, 0).
TEST_F(AnimationKindTest, AMoveAlongAnAxisGoesInTheParentsSpaceWhenLocal) {
    for (const bool local : {false, true}) {
        engine::SceneObject& parent = engine::SceneObject::Create("Parent");
        parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        game::MovementAnimation& move = Scripted<game::MovementAnimation>("Mover", [&](game::MovementAnimation& a) {
            a.GetSceneObject().SetParent(&parent);
            a.isEndPointModee = false;
            a._axis = Axis::Y;
            a.to = 2.0f;
            a._isLocal = local;
        });
        move.Play();
        Seconds(0.5f);
        const Vector3 expected = local ? Vector3{10.0f, 2.0f, 0.0f} : Vector3{0.0f, 2.0f, 0.0f};
        EXPECT_TRUE(Near(move.GetTransform().Position(), expected, 1e-5f)) << "local " << local;
    }
}

TEST_F(AnimationKindTest, ARandomMoveGoesToADrawnPointInsideTheBoxAndDrawsAgainPerTween) {
    game::MovementAnimation& move = Scripted<game::MovementAnimation>("Mover", [](game::MovementAnimation& a) {
        a.isRandomnessSupported = true;
        // The two end points are opposite corners of the box. They agree on y, so y is fixed at 0
        // while x and z vary.
        a._endPoint = {-1.0f, 0.0f, 2.0f};
        a._endPoint2 = {1.0f, 0.0f, 4.0f};
    });
    std::set<float> xs;
    for (int i = 0; i < 10; ++i) {
        // Passing true draws a new destination, which CalculatedDestination then reports.
        move.ReInit(true);
        const Vector3 d = move.CalculatedDestination();
        EXPECT_GE(d.x, -1.0f);
        EXPECT_LE(d.x, 1.0f);
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_GE(d.z, 2.0f);
        EXPECT_LE(d.z, 4.0f);
        xs.insert(d.x);
    }
    // The set keeps distinct values only: a draw made once and reused would leave a single entry.
    EXPECT_GT(xs.size(), 5u);
    move.Play();
    Seconds(0.5f);
    EXPECT_TRUE(Near(move.GetTransform().Position(), move.CalculatedDestination(), 1e-5f));

    // A point set from code stays, randomness or not.
    move.SetEndPoint({7.0f, 7.0f, 7.0f});
    move.ReInit(true).Restart();
    Seconds(0.5f);
    EXPECT_TRUE(Near(move.GetTransform().Position(), {7.0f, 7.0f, 7.0f}, 1e-5f));
}

// With a rest height of 5 and a distance of 1, Play puts the object at 4 at once, and it then
// moves through 5 to 6. The random case does the same with a distance drawn from 1 to 3.
TEST_F(AnimationKindTest, AHalfMoveStepsBackFirstAndSweepsToTheOtherSideInTwiceTheTime) {
    for (const bool random : {false, true}) {
        game::MovementAnimation& move = Scripted<game::MovementAnimation>("Bob", [&](game::MovementAnimation& a) {
            a._isHalf = true;
            a._isRelative = true;
            a.isRandomnessSupported = random;
            // Both forms of the duration are set alike, so the timing is the same with a drawn
            // value and with a fixed one.
            a._duration = {0.25f, 0.25f};
            a.duration = 0.25f;
            a._endPoint = {0.0f, 1.0f, 0.0f};
            a._endPoint2 = {0.0f, 3.0f, 0.0f};
            a.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        });
        move.Play();
        // Read before any frame has run, so the step back has to happen inside Play. The measured
        // distance also tells the last check where the sweep must end.
        const float back = 5.0f - move.GetTransform().Position().y;
        EXPECT_GE(back, 1.0f) << "random " << random;
        EXPECT_LE(back, 3.0f) << "random " << random;
        // The sweep covers the distance twice, so the 0.25 s set above becomes 0.5 s.
        EXPECT_EQ(move.CalculatedDuration(), 0.5f);
        Seconds(0.25f);
        EXPECT_NEAR(move.GetTransform().Position().y, 5.0f, 1e-5f) << "half way is where it rested";
        Seconds(0.25f);
        EXPECT_NEAR(move.GetTransform().Position().y, 5.0f + back, 1e-5f) << "random " << random;
    }
}

// 450 degrees is a full turn plus 90. Half way the object stands at 225, and at the end the angle
// reads as 90 because a full turn drops out of it.
TEST_F(AnimationKindTest, ARotationTurnsItsOwnTransformThroughTheWholeAnglePastAFullTurn) {
    engine::SceneObject& elsewhere = engine::SceneObject::Create("Elsewhere");
    game::RotateAnimation& spin = Scripted<game::RotateAnimation>("Spinner", [&](game::RotateAnimation& a) {
        a.isEndPointMode = false;
        a.to = 450.0f;
        a._isLocal = true;
        // A target is set on purpose: the rotation must ignore it, and the last check sees that
        // the other object has not turned.
        a._target = &elsewhere.GetTransform();
    });
    spin.Play();
    Seconds(0.25f);
    EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().z, 225.0f, 1e-2f);  // the short way would be at 45
    Seconds(0.25f);
    EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_EQ(elsewhere.GetTransform().Rotation(), engine::Quaternion::identity());
}

TEST_F(AnimationKindTest, ARandomRotationDrawsInTheBoxEvenInAxisMode) {
    game::RotateAnimation& spin = Scripted<game::RotateAnimation>("Spinner", [](game::RotateAnimation& a) {
        a.isEndPointMode = false;
        a.isRandomnessSupported = true;
        // An angle taken from this range would be 90, far outside the box of 10 to 20 on x, so the
        // checks show which source the draw uses.
        a._to = {90.0f, 90.0f};
        a._endPoint = {10.0f, 0.0f, 0.0f};
        a._endPoint2 = {20.0f, 0.0f, 0.0f};
    });
    for (int i = 0; i < 5; ++i) {
        spin.ReInit(true);
        const Vector3 destination = spin.CalculatedDestination();
        EXPECT_GE(destination.x, 10.0f);
        EXPECT_LE(destination.x, 20.0f);
        EXPECT_EQ(destination.z, 0.0f);
    }
}

TEST_F(AnimationKindTest, AFadeFromZeroHidesAtOnceAndComesBackToTheAlphaItHad) {
    game::FadeAnimation& fade = Scripted<game::FadeAnimation>("Image", [](game::FadeAnimation& a) {
        a._fromZero = true;
        // The graphic is in place before the object wakes. Its opacity of 0.8 is the value the
        // fade must come back to.
        a.GetSceneObject().AddComponent<AlphaGraphic>().alpha = 0.8f;
    });
    AlphaGraphic& graphic = *fade.GetSceneObject().GetComponent<AlphaGraphic>();
    fade.Play();
    // No frame has run yet: Play itself hides the graphic, so it is not seen at full opacity
    // first.
    EXPECT_EQ(graphic.alpha, 0.0f);
    Seconds(0.25f);
    EXPECT_NEAR(graphic.alpha, 0.4f, 1e-5f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(graphic.alpha, 0.8f);
}

TEST_F(AnimationKindTest, AFadeGoesToItsEndValueOnTheTargetsGraphic) {
    engine::SceneObject& label = engine::SceneObject::Create("Label");
    AlphaGraphic& graphic = label.AddComponent<AlphaGraphic>();
    game::FadeAnimation& fade = Scripted<game::FadeAnimation>("Fader", [&](game::FadeAnimation& a) {
        a.to = 0.25f;
        // The fading object has no graphic of its own, so the value can only arrive through the
        // target.
        a._target = &label.GetTransform();
    });
    fade.Play();
    Seconds(0.5f);
    EXPECT_EQ(graphic.alpha, 0.25f);
}

// The same failure is met in two ways. Started by Play, it is caught by the routine and logged;
// when ReInit is called directly, it reaches the caller as an exception.
TEST_F(AnimationKindTest, AFadeWithoutAGraphicFailsWhenItsTweenIsMade) {
    engine::CapturingSink log;
    game::FadeAnimation& fade = Scripted<game::FadeAnimation>("Bare", [](game::FadeAnimation&) {});
    fade.Play();  // inside the play routine: logged, and the frame goes on
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "A routine failed: Can`t fade because there is no maskable or SpriteRenderer!"))
        << (log.Errors().empty() ? "" : log.Errors().front());
    // A creation that failed must not leave a running tween behind.
    EXPECT_FALSE(fade.CurrentTween().IsActive());
    try {
        fade.ReInit(false);
        // Reached only if ReInit did not throw.
        ADD_FAILURE() << "no failure";
    } catch (const engine::Failure& f) {
        EXPECT_STREQ(f.what(), "Can`t fade because there is no maskable or SpriteRenderer!");
    }
    // Steps on for a few frames to show that the failed animation does not upset later ones.
    Frames(5);
}

TEST_F(AnimationKindTest, AJumpLandsOnItsPointInHopsOfTheDrawnHeight) {
    // One hop of height 2 over a distance of 4: half way the object is at the top, y = 2 and z =
    // 2, and it lands at z = 4.
    game::JumpAnimation& jump = Scripted<game::JumpAnimation>("Jumper", [](game::JumpAnimation& a) {
        a._isLocal = true;
        a._endPoint = {0.0f, 0.0f, 4.0f};
        a.power = 2.0f;
        a.steps = 1;
    });
    jump.Play();
    Seconds(0.25f);
    EXPECT_TRUE(Near(jump.GetTransform().LocalPosition(), {0.0f, 2.0f, 2.0f}, 1e-4f));
    Seconds(0.25f);
    EXPECT_TRUE(Near(jump.GetTransform().LocalPosition(), {0.0f, 0.0f, 4.0f}, 1e-5f));
}

TEST_F(AnimationKindTest, JumpCountsAreDrawnBetweenTheWholePartsOfTheirBounds) {
    // 2.9 counts as 2 hops: half way the object is back down between them, where three would be at a top.
    game::JumpAnimation& jump = Scripted<game::JumpAnimation>("Jumper", [](game::JumpAnimation& a) {
        a.isRandomnessSupported = true;
        a._steps = {2.9f, 2.9f};
        a._power = {1.0f, 1.0f};
        a._endPoint = {0.0f, 0.0f, 4.0f};
        a._endPoint2 = {0.0f, 0.0f, 4.0f};
    });
    jump.Play();
    Seconds(0.25f);
    EXPECT_NEAR(jump.GetTransform().Position().y, 0.0f, 1e-4f);
    // Now at 0.375 s, three quarters through. Two hops take 0.25 s each, so this is the top of the
    // second one, at the full height of 1.
    Seconds(0.125f);
    EXPECT_NEAR(jump.GetTransform().Position().y, 1.0f, 1e-4f);
}

TEST_F(AnimationKindTest, AJumpToAPointSetFromCodeMakesANewTweenAndKeepsThePoint) {
    game::JumpAnimation& jump = Scripted<game::JumpAnimation>("Jumper", [](game::JumpAnimation& a) {
        a.isRandomnessSupported = true;
        a._endPoint = {0.0f, 0.0f, 1.0f};
        a._endPoint2 = {0.0f, 0.0f, 2.0f};
    });
    jump.Play();
    // A copy of the handle, kept so that the tween made by SetEndPoint can be told apart from this
    // one.
    const engine::Tween before = jump.CurrentTween();
    jump.SetEndPoint({5.0f, 0.0f, 0.0f});
    EXPECT_NE(jump.CurrentTween(), before);
    // Play is not called again: the new tween runs by itself and lands after its own 0.5 s.
    Seconds(0.5f);
    EXPECT_TRUE(Near(jump.GetTransform().Position(), {5.0f, 0.0f, 0.0f}, 1e-5f));
    // A redraw would pick a point with x = 0 and z from 1 to 2, so staying at x = 5 shows that the
    // point set by hand wins.
    jump.ReInit(true);
    Seconds(0.5f);
    EXPECT_TRUE(Near(jump.GetTransform().Position(), {5.0f, 0.0f, 0.0f}, 1e-5f));
}

TEST_F(AnimationKindTest, APunchSwingsTheTargetsScaleAndComesBackToIt) {
    game::PunchAnimation& punch = Scripted<game::PunchAnimation>("Button", [](game::PunchAnimation& a) {
        a.to = 0.5f;
        a._vibratio = 2;
        a._elasity = 1.0f;
    });
    punch.Play();
    float furthest = 0.0f;
    // Covers 31 of the 32 frames and keeps the largest departure from the resting scale of 1, in
    // either direction, since a punch swings both ways.
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        furthest = std::max(furthest, std::abs(punch.GetTransform().LocalScale().x - 1.0f));
    }
    EXPECT_GT(furthest, 0.2f);
    Frames(1);
    // The 32nd frame ends the punch. The comparison is exact, so the scale must be put back to its
    // start and not merely come close.
    EXPECT_EQ(punch.GetTransform().LocalScale(), Vector3::one());
}

TEST_F(AnimationKindTest, AUIPunchTakesTheSharedPunchInsteadOfItsOwnValues) {
    game::PunchAnimation& punch = Scripted<game::PunchAnimation>("Button", [](game::PunchAnimation& a) {
        a._isPunchUI = true;
        a.to = 5.0f;
    });
    punch.Play();
    // 16 frames is 0.25 s, still inside the shared duration.
    Seconds(0.25f);
    EXPECT_TRUE(punch.IsPlaying());
    EXPECT_LT(punch.GetTransform().LocalScale().x, 1.25f);  // the shared amplitude is 0.2, not 5
    // Four more frames make 0.3125 s, just past the shared 0.3 s but well short of the 0.5 s set
    // on the animation itself.
    Seconds(0.0625f);
    EXPECT_FALSE(punch.IsPlaying());  // 0.3 s, the shared duration
    EXPECT_EQ(punch.GetTransform().LocalScale(), Vector3::one());
}

}  // namespace
