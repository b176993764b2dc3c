#include "game/units/UnitAnimator.h"

#include "engine/content/TypeRegistry.h"
#include "game/units/Unit.h"

namespace game {

void UnitAnimator::Setup(game::Unit& unit) {
    _unit = &unit;
    if (_installed) return;
    OnSetup();
    _installed = true;
}

void UnitAnimator::SetBool(std::string_view key, bool value) {
    AnimatorComponent->SetBool(key, value);
}

RANKFIRE_COMPONENT(UnitAnimator) {
    t.Field("AnimatorComponent", &UnitAnimator::AnimatorComponent)
        .Field("normalizeMovementVector", &UnitAnimator::normalizeMovementVector)
        .Field("AdditionalLayer", &UnitAnimator::AdditionalLayer)
        .Field("crossFadeTime", &UnitAnimator::crossFadeTime)
        .Field("canCrossFade", &UnitAnimator::canCrossFade);
}

}  // namespace game
