#pragma once
#include <cstdint>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Weapon;

// A weapon's animation part: cross-fades the weapon's animator to its shot state at every attack start.
class WeaponAnimator : public engine::Component {
public:
    // The state ids of the weapon controllers, shared by every weapon.
    static const int32_t Idle;
    static const int32_t Pickup;
    static const int32_t RegularShot;
    static const int32_t AlternativeShot;
    static constexpr int MainLayer = 0;

    engine::Ref<engine::Animator> AnimatorComponent;  // provided by the weapon template
    bool manual = false;         // the attack does not drive the animator
    float crossFadeTime = 0.0f;  // a fraction of the length of the state being left
    bool canCrossFade = true;

    Weapon* GetWeapon() const { return _weapon.Get(); }
    void SetWeapon(Weapon* weapon) { _weapon = weapon; }
    // Called once at weapon installation.
    void Setup(Weapon& weapon);
    virtual void OnSetup() {}

    void CrossFadeState(int32_t stateIndex, int layer);
    void PrimaryAttackAnimation() { CrossFadeState(RegularShot, MainLayer); }
    void SecondaryAttackAnimation() { CrossFadeState(AlternativeShot, MainLayer); }
    void PickupAnimation() { CrossFadeState(Pickup, MainLayer); }
    void IdleAnimation() { CrossFadeState(Idle, MainLayer); }
    void SetBool(std::string_view boolName, bool status);
    void SetBool(int32_t boolId, bool status);

private:
    engine::Ref<Weapon> _weapon;
};

}  // namespace game
