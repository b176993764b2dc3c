/*
 * Mirrors the movable's air and ground events into one animator bool, so the animation follows the
 * movement without polling it.
 */
#include "game/movement/UnitFirstPersonAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"

namespace game {

int32_t UnitFirstPersonAnimator::MidAirState() {
    // The name is hashed once, on the first call, and later calls reuse the id.
    static const int32_t id = engine::Animator::StringToHash("MidAirState");
    return id;
}

void UnitFirstPersonAnimator::OnSetup() {
    UnitFirstPersonMovable& movable = *firstPersonMovable;
    // Both handlers write the same bool, so the last event raised decides it.
    movable.OnMidAir.Subscribe(this, [this] { AnimatorComponent->SetBool(MidAirState(), true); });
    movable.OnGround.Subscribe(this, [this] { AnimatorComponent->SetBool(MidAirState(), false); });
}

RANKFIRE_COMPONENT(UnitFirstPersonAnimator) {
    t.Base<UnitAnimator>().Field("firstPersonMovable", &UnitFirstPersonAnimator::firstPersonMovable);
}

}  // namespace game
