#include "game/toolkit/ExplosionForceApplier.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {

// Active once the enabling that is under way has reached it: its descendants are switched on after its own
// components are told, so the hierarchy's flags cannot say yet.
bool SwitchedOnUpTo(const engine::SceneObject& object, const engine::SceneObject& top) {
    for (const engine::SceneObject* o = &object; o != &top; o = o->GetParent())
        if (!o->ActiveSelf()) return false;
    return true;
}

}  // namespace

void ExplosionForceApplier::OnEnable() {
    if (!_origin) _origin = &GetTransform();
    const engine::Vector3 centre = _origin->Position();
    _bodies.clear();
    GetSceneObject().GetComponentsInChildren(_bodies, true);
    for (engine::Rigidbody* body : _bodies) {
        if (!SwitchedOnUpTo(body->GetSceneObject(), GetSceneObject())) continue;
        const float force = engine::Random::Range(_force.x, _force.y);
        const float radius = engine::Random::Range(_radius.x, _radius.y);
        body->AddExplosionForce(force, centre, radius, _upwardsModifier);
    }
}

RANKFIRE_COMPONENT(ExplosionForceApplier) {
    t.Field("_force", &ExplosionForceApplier::_force)
        .Field("_radius", &ExplosionForceApplier::_radius)
        .Field("_upwardsModifier", &ExplosionForceApplier::_upwardsModifier)
        .Field("_origin", &ExplosionForceApplier::_origin);
}

}  // namespace game
