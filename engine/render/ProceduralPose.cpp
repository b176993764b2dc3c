#include "engine/render/ProceduralPose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Small enough to read as a step, not a jump, on a unit under two metres tall.
constexpr float kBobHeight = 0.08f;
constexpr float kStepsPerSecond = 3.0f;
constexpr float kSwayDegrees = 4.0f;
constexpr float kFlashSeconds = 0.25f;
constexpr float kLungeMetres = 0.25f;
constexpr float kRecoilMetres = 0.1f;
// A weapon's shot: it jumps back into the hands and its muzzle flips up.
constexpr float kKickMetres = 0.12f;
constexpr float kKickDegrees = 12.0f;
constexpr float kFallSeconds = 0.8f;
// Tipped about its feet, a unit's body would lie half in the floor; this lifts a half-width back out.
constexpr float kLyingLift = 0.4f;
constexpr float kDanceTurnSeconds = 1.2f;
constexpr float kDanceHopSeconds = 0.4f;
constexpr float kDanceHopHeight = 0.25f;

// The names the game's unit animator and dance use, hashed once.
struct Names {
    int32_t movement = Animator::StringToHash("Movement");
    int32_t applyDamage = Animator::StringToHash("ApplyDamage");
    int32_t meleeAttack = Animator::StringToHash("MeleeAttack");
    int32_t projectileAttack = Animator::StringToHash("ProjectileAttack");
    int32_t death = Animator::StringToHash("Death");
    int32_t dancing = Animator::StringToHash("Dancing");
    int32_t regularShot = Animator::StringToHash("RegularShot");
};
const Names& Hashed() {
    static const Names names;
    return names;
}

// The strongest showing of one state's effect: on every layer where the state is current or faded to, the
// effect of where it stands, times how much it shows (layer weight, share of a running cross-fade). Both sides
// of a cross-fade to the same state count, so a restarted hit flashes anew.
template <typename Effect>
float Strongest(const Animator& animator, int32_t stateId, Effect effect) {
    float strongest = 0.0f;
    for (int layer = 0, count = animator.LayerCount(); layer < count; ++layer) {
        const float weight = animator.GetLayerWeight(layer);
        if (weight <= 0.0f) continue;
        const float faded = animator.IsInTransition(layer) ? animator.TransitionProgress(layer) : 0.0f;
        const AnimatorStateInfo current = animator.GetCurrentStateInfo(layer);
        if (current.Is(stateId)) strongest = std::max(strongest, weight * (1.0f - faded) * effect(current));
        const AnimatorStateInfo next = animator.GetNextStateInfo(layer);
        if (next.Is(stateId)) strongest = std::max(strongest, weight * faded * effect(next));
    }
    return strongest;
}

float Seconds(const AnimatorStateInfo& state) { return state.normalizedTime * state.length; }
// Out and back once over one play of the state.
float Arch(const AnimatorStateInfo& state) { return std::sin(Mathf::PI * Mathf::Clamp01(state.normalizedTime)); }

}  // namespace

PoseOffset ProceduralPose(const Animator& animator, float time) {
    const Names& names = Hashed();
    const float fall = Strongest(animator, names.death, [](const AnimatorStateInfo& s) {
        const float t = Mathf::Clamp01(Seconds(s) / kFallSeconds);
        return t * t;  // toppling: slow to start, fast at the end
    });
    const float flash = Strongest(animator, names.applyDamage, [](const AnimatorStateInfo& s) {
        return 1.0f - Mathf::Clamp01(Seconds(s) / kFlashSeconds);
    });
    const float lunge = Strongest(animator, names.meleeAttack, Arch);
    const float recoil = Strongest(animator, names.projectileAttack, Arch);
    // Sharp out, eased back: the kick peaks in the first fifth of the state.
    const float kick = Strongest(animator, names.regularShot, [](const AnimatorStateInfo& s) {
        const float t = Mathf::Clamp01(s.normalizedTime);
        return t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f;
    });
    const float turn = Strongest(animator, names.dancing,
                                 [](const AnimatorStateInfo& s) { return 360.0f * Seconds(s) / kDanceTurnSeconds; });
    const float hop = Strongest(animator, names.dancing, [](const AnimatorStateInfo& s) {
        return kDanceHopHeight * std::fabs(std::sin(Mathf::PI * Seconds(s) / kDanceHopSeconds));
    });

    // Backing away (a negative pace) steps as much as going ahead; a falling unit stops walking.
    const float moving = Mathf::Clamp01(std::fabs(animator.GetFloat(names.movement))) * (1.0f - fall);
    const float step = std::sin(Mathf::PI * kStepsPerSecond * time);  // changes sign every step

    PoseOffset pose;
    pose.translation = {0.0f, kBobHeight * moving * std::fabs(step) + kLyingLift * fall + hop,
                        kLungeMetres * lunge - kRecoilMetres * recoil - kKickMetres * kick};
    pose.rotation = Quaternion::AngleAxis(turn, Vector3::up()) *
                    Quaternion::AngleAxis(-90.0f * fall - kKickDegrees * kick, Vector3::right()) *
                    Quaternion::AngleAxis(kSwayDegrees * moving * step, Vector3::forward());
    pose.flash = Mathf::Clamp01(flash);
    return pose;
}

}  // namespace engine
