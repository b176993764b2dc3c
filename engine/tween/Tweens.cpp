/*
 * Packs each request into a TweenSetup and hands it to the current world's tween manager through
 * Make, whose handle the caller gets back. Transform tweens all begin in OnTransform; Punch and
 * Shake build on it and reuse the general `count` and `shape` fields for their own parameters.
 * Fades, plain values and delayed calls fill a setup directly, while a colour tween is a 0 to 1
 * value tween with a setter that blends. The functions only describe the motion: no target is read
 * or written while a tween is being created.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShapes.h"

namespace engine {

namespace {

// The world is looked up at the call, so a tween belongs to whichever world is current when it is
// created. The setup is moved because it may carry a std::function.
Tween Make(TweenSetup setup) { return World::Current().Tweens().Create(std::move(setup)); }

// `axes` is a bit mask of the components to write: bit 0 is x, bit 1 y, bit 2 z, so 0b010 moves y
// alone. The transform goes in twice, as the thing to animate and as the object the tween is tied
// to.
TweenSetup OnTransform(TweenKind kind, Transform& target, Vector3 to, float duration, uint8_t axes = 0b111) {
    TweenSetup s;
    s.kind = kind;
    s.duration = duration;
    s.transform = &target;
    s.target = &target;
    s.to = to;
    s.axes = axes;
    return s;
}

// Here `to` carries the punch vector, an offset to swing along, not an end value.
Tween Punch(TweenKind kind, Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    TweenSetup s = OnTransform(kind, target, punch, duration);
    s.count = vibrato;
    s.shape = elasticity;
    s.ease = Ease::Linear;  // the oscillation is the shape; an ease would bunch it up at one end
    return Make(std::move(s));
}

// Here `to` carries the strength for each axis, not an end value.
Tween Shake(TweenKind kind, Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut) {
    TweenSetup s = OnTransform(kind, target, strength, duration);
    // `count` holds the number of segments, not vibrato itself: 0.5 s at vibrato 10 gives 5
    // segments, so 4 random points and the walk back to zero.
    s.count = tweenshapes::ShakeSegments(duration, vibrato);
    s.shape = randomness;
    s.fadeOut = fadeOut;
    // One number is drawn for each shake, at creation. The whole path follows from it, so
    // replaying the tween repeats the path, and the order in which shakes are created matters to a
    // seeded run.
    s.seed = Random::NextUInt();
    // Replaces the default OutQuad, which is at 0.75 by half time and would crowd three quarters
    // of the path into the first half.
    s.ease = Ease::Linear;
    return Make(std::move(s));
}

}  // namespace

Tween DOMove(Transform& target, Vector3 to, float duration) {
    return Make(OnTransform(TweenKind::Position, target, to, duration));
}
// The zeros only fill the vector: the mask keeps y and z from being written, so they are not
// destinations.
Tween DOMoveX(Transform& target, float to, float duration) {
    return Make(OnTransform(TweenKind::Position, target, {to, 0.0f, 0.0f}, duration, 0b001));
}
Tween DOMoveY(Transform& target, float to, float duration) {
    return Make(OnTransform(TweenKind::Position, target, {0.0f, to, 0.0f}, duration, 0b010));
}
Tween DOMoveZ(Transform& target, float to, float duration) {
    return Make(OnTransform(TweenKind::Position, target, {0.0f, 0.0f, to}, duration, 0b100));
}
Tween DOLocalMove(Transform& target, Vector3 to, float duration) {
    return Make(OnTransform(TweenKind::LocalPosition, target, to, duration));
}
Tween DOLocalMoveX(Transform& target, float to, float duration) {
    return Make(OnTransform(TweenKind::LocalPosition, target, {to, 0.0f, 0.0f}, duration, 0b001));
}
Tween DOLocalMoveY(Transform& target, float to, float duration) {
    return Make(OnTransform(TweenKind::LocalPosition, target, {0.0f, to, 0.0f}, duration, 0b010));
}
Tween DOLocalMoveZ(Transform& target, float to, float duration) {
    return Make(OnTransform(TweenKind::LocalPosition, target, {0.0f, 0.0f, to}, duration, 0b100));
}

// The angles stay Euler values, since a quaternion could not tell 370 degrees from 10 and would
// lose the full turn.
Tween DORotate(Transform& target, Vector3 eulerTo, float duration) {
    return Make(OnTransform(TweenKind::Rotation, target, eulerTo, duration));
}
Tween DOLocalRotate(Transform& target, Vector3 eulerTo, float duration) {
    return Make(OnTransform(TweenKind::LocalRotation, target, eulerTo, duration));
}

Tween DOScale(Transform& target, Vector3 to, float duration) {
    return Make(OnTransform(TweenKind::LocalScale, target, to, duration));
}
Tween DOScale(Transform& target, float uniformTo, float duration) {
    return DOScale(target, Vector3{uniformTo, uniformTo, uniformTo}, duration);
}

// Only x of `to` is used, for the alpha. `alpha` is the interface to fade through, `target` the
// object that owns it.
Tween DOFade(IAlphaTarget& target, float to, float duration) {
    TweenSetup s;
    s.kind = TweenKind::Alpha;
    s.duration = duration;
    s.alpha = &target;
    s.target = &target.AlphaOwner();
    s.to = {to, 0.0f, 0.0f};
    return Make(std::move(s));
}

// The setter holds the target by reference, so the target must outlive every call of it.
Tween DOColor(IColorTarget& target, Color to, float duration) {
    // A progress tween whose setter takes the start colour at its first step, so a delay reads it late, as the
    // other kinds do.
    bool started = false;
    Color from;
    // `started` and `from` are copied into the setter, which must be mutable to keep them between
    // steps; the locals above only give their initial values.
    return DOValue(0.0f, 1.0f, duration,
                   [&target, to, started, from](float p) mutable {
                       if (!started) {
                           from = target.GetColor();
                           started = true;
                       }
                       // Unclamped, so that an ease that overshoots shows: red going from 0.2 to
                       // 0.6 reaches 0.64 at p = 1.1.
                       target.SetColor({Mathf::LerpUnclamped(from.r, to.r, p), Mathf::LerpUnclamped(from.g, to.g, p),
                                        Mathf::LerpUnclamped(from.b, to.b, p), Mathf::LerpUnclamped(from.a, to.a, p)});
                   })
        .SetTarget(target.ColorOwner());
}

// Height and hop count travel beside the end position, so the straight line and the hops on it
// stay separate inputs.
Tween DOJump(Transform& target, Vector3 endWorldPos, float jumpPower, int numJumps, float duration) {
    TweenSetup s = OnTransform(TweenKind::Jump, target, endWorldPos, duration);
    s.power = jumpPower;
    s.count = numJumps;
    return Make(std::move(s));
}

Tween DOLocalJump(Transform& target, Vector3 endLocalPos, float jumpPower, int numJumps, float duration) {
    TweenSetup s = OnTransform(TweenKind::LocalJump, target, endLocalPos, duration);
    s.power = jumpPower;
    s.count = numJumps;
    return Make(std::move(s));
}

Tween DOPunchPosition(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchPosition, target, punch, duration, vibrato, elasticity);
}
Tween DOPunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchScale, target, punch, duration, vibrato, elasticity);
}
Tween DOPunchRotation(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchRotation, target, punch, duration, vibrato, elasticity);
}

// The single strength becomes the limit of each axis separately, so a diagonal offset can be
// longer than `strength`.
Tween DOShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakePosition(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween DOShakePosition(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(TweenKind::ShakePosition, target, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform& target, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakeRotation(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(TweenKind::ShakeRotation, target, duration, strength, vibrato, randomness, fadeOut);
}

// Unlike the transform and alpha tweens, the start is fixed here by the caller, as there is no
// target to read it from.
Tween DOValue(float from, float to, float duration, std::function<void(float)> setter) {
    TweenSetup s;
    s.kind = TweenKind::FloatValue;
    s.duration = duration;
    s.from = {from, 0.0f, 0.0f};
    s.to = {to, 0.0f, 0.0f};
    s.setFloat = std::move(setter);
    return Make(std::move(s));
}

Tween DOValue(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    TweenSetup s;
    s.kind = TweenKind::VectorValue;
    s.duration = duration;
    s.from = from;
    s.to = to;
    s.setVector = std::move(setter);
    return Make(std::move(s));
}

// The wait is the tween's duration, not a start delay, so completing the tween early brings the
// callback forward.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    TweenSetup s;
    s.kind = TweenKind::Callback;
    s.duration = delay;
    s.clock = ignoreTimeScale ? TweenClock::Real : TweenClock::Scaled;
    s.action = std::move(callback);
    return Make(std::move(s));
}

}  // namespace engine
