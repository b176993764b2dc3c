/*
 * Ends a rocket at its first contact, after ProjectileVariant has dealt the explosion. The
 * any-contact hook spawns the blast effect, shakes the camera and destroys the rocket last.
 */
#include "game/weapons/hits/RocketBullet.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "game/camera/CameraShaker.h"
#include "game/frame/Refs.h"
#include "game/pools/TarnPool.h"

namespace game {

namespace {
constexpr float kBlastSeconds = 3.0f;
}  // namespace

void RocketBullet::OnAnyCollisionEnter(engine::SceneObject& /*other*/) {
    if (effectToReplace) {
        // The blast is a pooled object of its own, so it can play out its three seconds after the
        // rocket is destroyed.
        engine::SceneObject& blast = TarnPool::Spawn(effectToReplace.RequirePrototype("blast"), GetTransform().Position());
        if (auto* effect = blast.GetComponent<engine::ParticleEffect>()) effect->Play();
        TarnPool::Despawn(blast, kBlastSeconds);
    }
    TryShakeCamera();
    // Not returned to the pool: the pool passes over destroyed entries.
    engine::World::Current().Destroy(&GetSceneObject());
}

void RocketBullet::TryShakeCamera() {
    // No shaker is looked up for a launcher without a shake profile.
    if (ShakeProfile* profile = LaunchShake()) Refs::GetNotNull<CameraShaker>()->Shake(profile);
}

RANKFIRE_COMPONENT(RocketBullet) { t.Base<ProjectileVariant>().Field("effectToReplace", &RocketBullet::effectToReplace); }

}  // namespace game
