/*
 * Keeps a list of started effects, ages each by the frame's scaled time and drops those finished
 * or destroyed.
 */
#include "engine/effects/EffectsSystem.h"

#include "engine/effects/ParticleEffect.h"

namespace engine {

EffectsSystem::EffectsSystem(World&) { _live.reserve(64); }

EffectsSystem& EffectsSystem::Get() { return World::Current().Extension<EffectsSystem>(); }

void EffectsSystem::Add(ParticleEffect& effect) {
    // An effect replayed while old particles linger is still listed; a second entry would advance
    // it twice a frame.
    if (effect._listed) return;
    effect._listed = true;
    _live.emplace_back(&effect);
}

void EffectsSystem::BeginFrame(World& world) {
    const float dt = world.Clock().DeltaTime();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _live.size(); ++i) {
        ParticleEffect* effect = _live[i].Get();
        if (effect == nullptr) continue;
        effect->Advance(dt);
        if (!effect->IsAlive()) {
            // Lets a later Play list it again.
            effect->_listed = false;
            continue;
        }
        // Compacts in place, keeping start order; kept never passes i.
        _live[kept++] = _live[i];
    }
    _live.resize(kept);
}

}  // namespace engine
