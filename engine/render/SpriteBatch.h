#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// What the GPU gets per drawn SpriteRenderer, laid out as the sprite pass's vertex shader reads it.
struct SpriteInstance {
    float model[16];  // object to world, raised off the ground it lies on; column-major
    float shape[4];   // radius; half the spread, the middle's yaw (radians); 1 for a square, 0 for a fan
    float color[4];
};

// The frame's sprites, for one instanced draw. Gathered on the CPU so that what is drawn is tested headless; the
// list keeps its storage, so a frame allocates nothing once it has grown.
class SpriteBatch {
public:
    // Every enabled SpriteRenderer on an object active in the hierarchy with something to show (not wholly
    // transparent, of some size), in scene order.
    void Gather(const World& world);
    const std::vector<SpriteInstance>& Instances() const { return _instances; }

private:
    std::vector<SpriteRenderer*> _renderers;
    std::vector<SpriteInstance> _instances;
};

}  // namespace engine
