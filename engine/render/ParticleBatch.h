#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"

namespace engine {

// Every live particle of every live effect this frame, for one instanced draw. Gathered on the CPU so that
// what is drawn is tested headless, into a buffer of fixed capacity: particles past it are left out that frame,
// and a frame allocates nothing.
class ParticleBatch {
public:
    static constexpr std::size_t kDefaultCapacity = 8192;

    explicit ParticleBatch(std::size_t capacity = kDefaultCapacity) : _buffer(capacity) {}

    // The particles of the effects system's live effects that are active and enabled, in the order they
    // started playing.
    void Gather(const World& world);
    std::span<const Particle> Particles() const { return {_buffer.data(), _count}; }

private:
    std::vector<Particle> _buffer;
    std::size_t _count = 0;
};

}  // namespace engine
