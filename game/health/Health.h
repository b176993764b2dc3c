#pragma once
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/health/HealthData.h"

namespace game {

// Points of health for things that are not units (collectables, props): a lethal hit destroys the object.
class Health : public engine::Component {
public:
    float _maxPoints = 0.0f;                 // the maximum unless isHealthDataMode
    engine::Ref<HealthData> _healthData;     // the maximum when isHealthDataMode
    engine::content::TemplateRef _hitEffect;    // spawned on a hit that leaves points
    engine::content::TemplateRef _deathEffect;  // spawned on the lethal hit
    bool isHealthDataMode = false;

    engine::Event<> Died;
    engine::Event<> Damaged;
    engine::Event<> PointsChanged;

    void Awake() override { SetCurrentPoints(MaxPoints()); }

    float CurrentPoints() const { return _currentPoints; }
    void SetCurrentPoints(float points) {
        _currentPoints = points;
        PointsChanged.Invoke();
    }
    // Failure "Health data is not attached!" in data mode without the asset.
    float MaxPoints() const;
    void SetMaxPointsValue(float points) { _maxPoints = points; }
    engine::SceneObject* LastAttacker() const { return _lastAttacker.Get(); }

    // Failure "Damage points should be positive!" unless damagePoints > 0.
    void ApplyDamage(engine::SceneObject* attacker, float damagePoints);
    // Failure "Heal points should be positive!" unless healPoints > 0. Leaves no fewer points than the maximum.
    void Heal(float healPoints);
    // Failure "Max points should be positive!" unless newMaxPoints > 0.
    void SetMaxPoints(float newMaxPoints, bool needRefill);
    // Instantiates the template here, without a parent; an absent template spawns nothing.
    void Spawn(const engine::content::TemplateRef& effect) const;

private:
    float _currentPoints = 0.0f;
    engine::Ref<engine::SceneObject> _lastAttacker;
};

}  // namespace game
