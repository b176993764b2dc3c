#pragma once
#include <array>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Keyboard state as the frame sees it: latched once at the start of each frame from what the input source
// delivered since the last one, so every component of a frame reads the same answer.
class Input : public WorldModule {
public:
    explicit Input(World& world);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();
    static bool Exists();

    // Held during this frame.
    static bool GetKey(KeyCode key);
    // Went down / up since the previous frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Fed by the platform (window events) or by a script; takes effect at the next frame.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Down and up within one frame, as a quick tap is seen.
    void TapKey(KeyCode key);

    void BeginFrame(World& world) override;

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    World& _world;
    std::array<bool, kKeys> _held{}, _down{}, _up{};
    std::array<bool, kKeys> _pendingHeld{}, _pendingDown{}, _pendingUp{};
};

}  // namespace engine
