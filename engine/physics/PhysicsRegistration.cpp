// The physics components' and settings' designer-set fields, as content files name them.
#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// The strings are what content files hold, so an enumerator can be renamed freely while its string
// has to stay as existing content spells it.
RANKFIRE_ENUM(ForceMode, {{ForceMode::Force, "Force"},
                          {ForceMode::Acceleration, "Acceleration"},
                          {ForceMode::Impulse, "Impulse"},
                          {ForceMode::VelocityChange, "VelocityChange"}});

// Collider has a pure virtual Describe(), so it cannot be created by itself. It is registered as
// abstract to hand its two fields to the shapes below, which take them in through
// t.Base<Collider>().
RANKFIRE_ABSTRACT(Collider) { t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center); }
RANKFIRE_COMPONENT(BoxCollider) { t.Base<Collider>().Field("size", &BoxCollider::size); }
RANKFIRE_COMPONENT(SphereCollider) { t.Base<Collider>().Field("radius", &SphereCollider::radius); }
// direction is a plain int, 0 to 2 for X, Y and Z, and is registered without a range check.
RANKFIRE_COMPONENT(CapsuleCollider) {
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}
RANKFIRE_COMPONENT(MeshCollider) {
    t.Base<Collider>().Field("vertices", &MeshCollider::vertices).Field("indices", &MeshCollider::indices);
}
// Does not build on Collider's entry, so center is listed here and isTrigger is not offered.
RANKFIRE_COMPONENT(CharacterController) {
    t.Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance);
}
// Velocities, pending forces and move targets are run-time state and stay out.
RANKFIRE_COMPONENT(Rigidbody) {
    t.Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag);
}
// collisionMatrix may list fewer than 32 layers; ApplySettings() fills in the rest.
RANKFIRE_ASSET(PhysicsSettings) {
    t.Field("gravity", &PhysicsSettings::gravity).Field("collisionMatrix", &PhysicsSettings::collisionMatrix);
}

}  // namespace engine
