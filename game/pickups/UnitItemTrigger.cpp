/*
 * Carries a pickup from creation to collection. Awake settles the value and writes it into the
 * labels; OnTriggerEnter asks the concrete kind for a collector, reads the chosen parameter,
 * combines it with the value and writes the result back, then announces the collection and
 * destroys the pickup. itemParameter selects what is read and written and parameterEffect the
 * arithmetic, so the two combine freely.
 */
#include "game/pickups/UnitItemTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "game/persistence/QMath.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovable.h"

namespace game {

void ItemTriggerBase::Awake() {
    if (engine::Collider* own = GetSceneObject().GetComponent<engine::Collider>()) own->isTrigger = true;
    // Drawn before the labels are written, so that they show the final value. RandomInt includes
    // both ends, hence size - 1, and it rounds a uniform float: of three values the middle one
    // comes about half the time, the outer ones a quarter each.
    if (!_values.empty()) value = _values[static_cast<std::size_t>(QMath::RandomInt(0, static_cast<int>(_values.size()) - 1))];
    for (auto& label : _attachedLabels)
        if (engine::TextLabel* l = label.Get()) l->SetText(engine::Format("{0}{1}{2}", _preText, value, _afterText));
}

void ItemTriggerBase::OnTriggerEnter(engine::Collider& other) {
    game::Unit* unit = CollectorOn(other.GetSceneObject());
    if (unit == nullptr) return;
    SetNewParameterValue(*unit, GetAffectedValue(GetValueToAffect(*unit)));
    // Listeners run once the unit has changed and while the pickup still exists.
    OnItemCollected.Invoke();
    // Without its effect the pickup stays, collectable again: a template error shows at once.
    engine::SceneObject& effect = *_pickEffect;
    // Detached with its world position kept, so that an effect hanging under the pickup is not
    // destroyed along with it below.
    effect.SetParent(nullptr, true);
    effect.SetActive(true);
    engine::World::Current().Destroy(&GetSceneObject());
}

float ItemTriggerBase::GetValueToAffect(game::Unit& unit) const {
    switch (itemParameter) {
        case ItemParameter::Health: return static_cast<float>(unit.unitHealth->Health());
        case ItemParameter::Speed: return unit.unitMovable->Speed();
        case ItemParameter::Damage: return static_cast<float>(unit.unitAttack->Damage());
    }
    // An unknown parameter reads as 0 here; SetNewParameterValue refuses it, before the pickup is
    // announced or destroyed.
    return 0.0f;
}

// The unit's own number stands on the left where order matters: with 10 on the unit and a value of
// 2, the effects give 12, 8, 20 and 5.
float ItemTriggerBase::GetAffectedValue(float valueToAffect) const {
    switch (parameterEffect) {
        case ParameterEffect::Add: return value + valueToAffect;
        case ParameterEffect::Minus: return valueToAffect - value;
        case ParameterEffect::Multiply: return value * valueToAffect;
        case ParameterEffect::Divide: return valueToAffect / value;
    }
    throw engine::ArgumentOutOfRange("parameterEffect", "a pickup adds, subtracts, multiplies or divides");
}

// Health and damage are whole numbers, so the fraction is cut towards zero: damage 7 divided by 2
// gives 3.5 and is set as 3. Speed keeps its fraction.
void ItemTriggerBase::SetNewParameterValue(game::Unit& unit, float affectedValue) const {
    switch (itemParameter) {
        case ItemParameter::Health: unit.unitHealth->SetHealth(static_cast<int32_t>(affectedValue)); return;
        case ItemParameter::Speed: unit.unitMovable->SetSpeed(affectedValue); return;
        case ItemParameter::Damage: unit.unitAttack->SetDamage(static_cast<int32_t>(affectedValue)); return;
    }
    throw engine::ArgumentOutOfRange("itemParameter", "a pickup changes health, speed or damage");
}

RANKFIRE_ENUM(ItemParameter, {{ItemParameter::Health, "Health"}, {ItemParameter::Speed, "Speed"}, {ItemParameter::Damage, "Damage"}});
RANKFIRE_ENUM(ParameterEffect, {{ParameterEffect::Add, "Add"},
                                {ParameterEffect::Minus, "Minus"},
                                {ParameterEffect::Multiply, "Multiply"},
                                {ParameterEffect::Divide, "Divide"}});
RANKFIRE_ABSTRACT(ItemTriggerBase) {
    t.Field("itemParameter", &ItemTriggerBase::itemParameter)
        .Field("parameterEffect", &ItemTriggerBase::parameterEffect)
        .Field("value", &ItemTriggerBase::value)
        .Field("_values", &ItemTriggerBase::_values)
        .Field("_pickEffect", &ItemTriggerBase::_pickEffect)
        .Field("_attachedLabels", &ItemTriggerBase::_attachedLabels)
        .Field("_preText", &ItemTriggerBase::_preText)
        .Field("_afterText", &ItemTriggerBase::_afterText);
}
// The concrete kinds add no fields of their own; they differ only in the unit type that
// CollectorOn looks for.
RANKFIRE_COMPONENT(AllUnitItemTrigger) { t.Base<ItemTriggerBase>(); }
RANKFIRE_COMPONENT(PlayerUnitItemTrigger) { t.Base<ItemTriggerBase>(); }
RANKFIRE_COMPONENT(EnemyUnitItemTrigger) { t.Base<ItemTriggerBase>(); }

}  // namespace game
