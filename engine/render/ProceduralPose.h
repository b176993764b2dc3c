#pragma once
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// What the renderer adds to a unit's drawn pose, read from its animator: we have no skinned clips, so a state
// shows as a small motion of the whole model.
struct PoseOffset {
    // In the local frame of the animator's object, applied before its own transform: the object and everything
    // under it is drawn at objectWorld * T(translation) * R(rotation). Rotations pivot on the object's origin,
    // the unit's feet.
    Vector3 translation = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    // 0..1: how much white the renderer mixes into the colours of the object and everything under it.
    float flash = 0.0f;
};

// The pose the animator's states and its "Movement" parameter ask for:
// - "Movement" (its size, 0..1): a step bob and sway, stepping in time with `time` (seconds of the game clock);
// - "ApplyDamage": a white flash that fades within a quarter of a second;
// - "MeleeAttack": a lunge forward; "ProjectileAttack": a recoil back;
// - "Death": the model tips over backwards, lying within 0.8 s, and stays so while the state lasts;
// - "Dancing": turns on the spot and hops;
// - "RegularShot" (a weapon's animator): the weapon kicks back and tips its muzzle up, then settles.
// A state counts where any layer plays it, as much as its layer weighs and as far as a cross-fade has reached.
// A disabled animator keeps its states, so a dead unit stays lying. Allocates nothing.
PoseOffset ProceduralPose(const Animator& animator, float time);

}  // namespace engine
