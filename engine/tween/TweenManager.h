#pragma once

namespace engine {

// Placeholder until the tween library lands: the world's phase 6 calls Advance, teardown calls KillAll.
class TweenManager {
public:
    void Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    void KillAll() {}
};

}  // namespace engine
