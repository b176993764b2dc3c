#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextLabel.h"
#include "game/units/Unit.h"

namespace game {

enum class ItemParameter : int32_t { Health = 0, Speed = 1, Damage = 2 };
enum class ParameterEffect : int32_t { Add = 0, Minus = 1, Multiply = 2, Divide = 3 };

// What every pickup kind shares, whichever kind of unit may collect it.
class ItemTriggerBase : public engine::Component {
public:
    ItemParameter itemParameter = ItemParameter::Health;
    ParameterEffect parameterEffect = ParameterEffect::Add;
    float value = 0.0f;
    std::vector<float> _values;  // when not empty, value is drawn from them at creation
    engine::Ref<engine::SceneObject> _pickEffect;
    std::vector<engine::Ref<engine::TextLabel>> _attachedLabels;
    std::string _preText;
    std::string _afterText;

    engine::Event<> OnItemCollected;

    // Turns the own collider into a trigger volume, draws the value, writes the labels.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    float GetValueToAffect(game::Unit& unit) const;
    // ArgumentOutOfRange "parameterEffect" for an unknown effect.
    float GetAffectedValue(float valueToAffect) const;
    // ArgumentOutOfRange "itemParameter" for an unknown parameter.
    void SetNewParameterValue(game::Unit& unit, float affectedValue) const;

protected:
    ItemTriggerBase() = default;
    // The collector of the pickup's kind on that object, if any.
    virtual game::Unit* CollectorOn(engine::SceneObject& object) const = 0;
};

// A pickup that units of kind T collect when they walk into it.
template <typename T>
class UnitItemTrigger : public ItemTriggerBase {
protected:
    game::Unit* CollectorOn(engine::SceneObject& object) const override { return object.GetComponent<T>(); }
};

class AllUnitItemTrigger final : public UnitItemTrigger<game::Unit> {};
class PlayerUnitItemTrigger final : public UnitItemTrigger<PlayerUnit> {};
class EnemyUnitItemTrigger final : public UnitItemTrigger<EnemyUnit> {};

}  // namespace game
