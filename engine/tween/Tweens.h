#pragma once
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class IAlphaTarget;
class IColorTarget;
class Transform;

// Tween factories. Each creates a playing tween in World::Current().Tweens() with the default settings
// (ease OutQuad, one loop, no delay, scaled clock, auto-kill on) and returns its handle. Tweens of a transform
// or alpha target die with it. Start values are read from the target when the tween starts, after its delay.

// Position. The single-axis forms write only their axis, so tweens on different axes combine.
Tween DOMove(Transform& target, Vector3 to, float duration);
Tween DOMoveX(Transform& target, float to, float duration);
Tween DOMoveY(Transform& target, float to, float duration);
Tween DOMoveZ(Transform& target, float to, float duration);
Tween DOLocalMove(Transform& target, Vector3 to, float duration);
Tween DOLocalMoveX(Transform& target, float to, float duration);
Tween DOLocalMoveY(Transform& target, float to, float duration);
Tween DOLocalMoveZ(Transform& target, float to, float duration);

// Rotation as Euler degrees, each component straight from the current angles to the given ones (no shortest
// way: 10 to 370 is a full turn). Relative adds to the current angles.
Tween DORotate(Transform& target, Vector3 eulerTo, float duration);
Tween DOLocalRotate(Transform& target, Vector3 eulerTo, float duration);

// Local scale.
Tween DOScale(Transform& target, Vector3 to, float duration);
Tween DOScale(Transform& target, float uniformTo, float duration);

Tween DOFade(IAlphaTarget& target, float to, float duration);
// All four channels, in a straight line from the colour the target has when the tween starts. The end is absolute:
// SetRelative does not apply.
Tween DOColor(IColorTarget& target, Color to, float duration);

// To a world position: ground (x, z) and the straight line in y follow the ease, and numJumps parabolic hops of
// height jumpPower ride on the line. The hops use the eased progress too, so the path is the same whatever the
// ease; only the speed along it changes.
Tween DOJump(Transform& target, Vector3 endWorldPos, float jumpPower, int numJumps, float duration);
// The same in the parent's space: to a local position.
Tween DOLocalJump(Transform& target, Vector3 endLocalPos, float jumpPower, int numJumps, float duration);

// A blow in the punch direction that swings back and forth around the start with vibrato oscillations over the
// duration, dying out linearly and ending exactly at the start. elasticity (0..1) is how far each swing goes past
// the start, as a share of the swing towards the punch. The default ease is Linear.
Tween DOPunchPosition(Transform& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Punch in local Euler degrees.
Tween DOPunchRotation(Transform& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Random offsets around the local start position, a new one vibrato times a second, each axis within its
// strength, back at the start at the end. randomness (0..180 degrees) is how far each offset's direction strays
// from the opposite of the previous one: 0 shakes along one line, 180 anywhere. fadeOut shrinks the offsets
// towards the end. Offsets come from engine::Random, drawn when the tween is created, so a seeded run repeats.
// The default ease is Linear.
Tween DOShakePosition(Transform& target, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform& target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
// The same in local Euler degrees.
Tween DOShakeRotation(Transform& target, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);

// Plain values: the setter gets each frame's value. No target (see Tween::SetTarget).
Tween DOValue(float from, float to, float duration, std::function<void(float)> setter);
Tween DOValue(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);

// Calls back once after delay seconds: on real time by default, so it also fires while the game is paused.
// Its duration is the delay; Complete() or Kill(true) call it at once.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

}  // namespace engine
