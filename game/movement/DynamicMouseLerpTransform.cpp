/*
 * Eases the object's local pitch and yaw toward a target set by this frame's mouse motion.
 */
#include "game/movement/DynamicMouseLerpTransform.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace game {

void DynamicMouseLerpTransform::Run() {
    x = engine::Input::GetAxis(MouseX) * inversion;
    y = engine::Input::GetAxis(MouseY);
    engine::Transform& t = CachedTransform();
    const engine::Vector3 angles = t.LocalEulerAngles();
    // Vertical motion turns x and horizontal motion turns y. An axis of 2 with force 0.75 aims at
    // 1.5 degrees; from 0, power 0.06 moves 0.09 this frame.
    t.SetLocalEulerAngles({engine::Mathf::LerpAngle(angles.x, y * force.y, power),
                           engine::Mathf::LerpAngle(angles.y, x * force.x, power), angles.z});
}

RANKFIRE_COMPONENT(DynamicMouseLerpTransform) {
    t.Field("force", &DynamicMouseLerpTransform::force)
        .Field("power", &DynamicMouseLerpTransform::power)
        .Field("inversion", &DynamicMouseLerpTransform::inversion);
}

}  // namespace game
