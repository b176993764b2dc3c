#pragma once
#include "engine/content/Template.h"
#include "game/weapons/hits/ProjectileVariant.h"

namespace game {

// A rocket: on its first contact it explodes, leaves its blast effect, shakes the camera and is gone.
class RocketBullet final : public ProjectileVariant {
public:
    engine::content::TemplateRef effectToReplace;  // the blast

    void OnAnyCollisionEnter(engine::SceneObject& other) override;
    void TryShakeCamera();
};

}  // namespace game
