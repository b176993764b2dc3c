/*
 * Tracks an object's points through damage and refills, and announces the changes through events.
 * A hit lowers the points, then either spawns the hit effect and raises Damaged, or spawns the
 * death effect, raises Died and destroys the object. The maximum comes from the component or, in
 * data mode, from the attached asset.
 */
#include "game/health/Health.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

float Health::MaxPoints() const {
    if (!isHealthDataMode) return _maxPoints;
    if (!_healthData) throw engine::Failure("Health data is not attached!");
    return static_cast<float>(_healthData->maxPoints);
}

void Health::ApplyDamage(engine::SceneObject* attacker, float damagePoints) {
    // Written as a negated comparison so that NaN is rejected along with zero and negatives.
    if (!(damagePoints > 0.0f)) throw engine::Failure("Damage points should be positive!");
    // Once the points are used up, further hits are ignored, so Died is not raised again.
    if (_currentPoints <= 0.0f) return;
    _currentPoints -= damagePoints;
    PointsChanged.Invoke();
    // Stored before Damaged and Died, so their listeners can read who struck.
    _lastAttacker = attacker;
    // From 10 points, a hit of 4 leaves 6 and takes this branch; a further hit of 6 leaves 0 and
    // is lethal.
    if (_currentPoints > 0.0f) {
        Spawn(_hitEffect);
        Damaged.Invoke();
        return;
    }
    Spawn(_deathEffect);
    Died.Invoke();
    // Comes last so that Died listeners still find the object in place.
    engine::World::Current().Destroy(&GetSceneObject());
}

void Health::Heal(float healPoints) {
    if (!(healPoints > 0.0f)) throw engine::Failure("Heal points should be positive!");
    const float healed = _currentPoints + healPoints;
    _currentPoints = healed > _maxPoints ? healed : _maxPoints;
    PointsChanged.Invoke();
}

void Health::SetMaxPoints(float newMaxPoints, bool needRefill) {
    if (!(newMaxPoints > 0.0f)) throw engine::Failure("Max points should be positive!");
    _maxPoints = newMaxPoints;
    // Refills from MaxPoints(), which in data mode is the asset's value and not newMaxPoints.
    if (needRefill) SetCurrentPoints(MaxPoints());
}

void Health::Spawn(const engine::content::TemplateRef& effect) const {
    // An unset effect is allowed, while one that is set but has no template behind it fails below
    // with its name.
    if (!effect) return;
    const engine::content::Template* source = effect.Get();
    if (source == nullptr) throw engine::Failure("the effect template \"" + effect.name + "\" of " + GetName() + " is missing");
    const engine::Transform& at = GetTransform();
    engine::content::Instantiate(*source, at.Position(), at.Rotation());
}

RANKFIRE_ASSET(HealthData) { t.Field("maxPoints", &HealthData::maxPoints); }
RANKFIRE_COMPONENT(Health) {
    t.Field("_maxPoints", &Health::_maxPoints)
        .Field("_healthData", &Health::_healthData)
        .Field("_hitEffect", &Health::_hitEffect)
        .Field("_deathEffect", &Health::_deathEffect)
        .Field("isHealthDataMode", &Health::isHealthDataMode);
}

}  // namespace game
