/*
 * Packs the live effects' particles end to end into one fixed buffer, restarting from empty on
 * each gather.
 */
#include "engine/render/ParticleBatch.h"

#include "engine/effects/EffectsSystem.h"

namespace engine {

void ParticleBatch::Gather(const World& world) {
    _count = 0;
    const EffectsSystem* effects = world.FindExtension<EffectsSystem>();
    if (effects == nullptr) return;
    for (const Ref<ParticleEffect>& live : effects->Live()) {
        const ParticleEffect* effect = live.Get();
        if (effect == nullptr || !effect->IsActiveAndEnabled()) continue;
        // With 8000 of 8192 slots filled, the next effect is offered 192; a full buffer offers an
        // empty span.
        _count += effect->GetParticles(std::span<Particle>(_buffer).subspan(_count));
    }
}

}  // namespace engine
