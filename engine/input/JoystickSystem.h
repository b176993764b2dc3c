#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Joystick;

// Refreshes the world's enabled sticks in the frame's input phase, right after Input has latched the frame's
// pointer (Input is made with the world, before any stick), so that every Update of the frame, whatever its
// order in the scene, reads the stick as this frame's touch left it. Made on first use (a stick being enabled).
class JoystickSystem final : public WorldModule {
public:
    explicit JoystickSystem(World& world);

    static JoystickSystem& Get();

    void BeginFrame(World& world) override;

private:
    friend class Joystick;
    void Add(Joystick& stick);
    void Remove(Joystick& stick);

    std::vector<Ref<Joystick>> _sticks;
};

}  // namespace engine
