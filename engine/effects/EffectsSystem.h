#pragma once
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class ParticleEffect;

// Advances the world's live particle effects (playing or with particles left) at the start of each frame by
// the frame's game time; idle effects cost nothing. Made on first use.
class EffectsSystem final : public WorldModule {
public:
    explicit EffectsSystem(World& world);

    static EffectsSystem& Get();

    void BeginFrame(World& world) override;
    std::size_t LiveCount() const { return _live.size(); }
    // The effects being advanced, in the order they started; an entry may be gone (destroyed this frame).
    std::span<const Ref<ParticleEffect>> Live() const { return _live; }

private:
    friend class ParticleEffect;
    void Add(ParticleEffect& effect);

    std::vector<Ref<ParticleEffect>> _live;
};

}  // namespace engine
