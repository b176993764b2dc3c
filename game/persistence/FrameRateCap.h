#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace game {

// The player's cap on frames per second in the window, a battery saver, kept in the stored settings so that every
// launch keeps it until the player picks another. Without one, the game's own target frame rate paces alone.
struct FrameRateCap {
    static constexpr const char* kKey = "FrameRateCap";
    static constexpr std::array<int32_t, 2> kChoices{30, 60};

    static bool IsChoice(int32_t framesPerSecond);
    // The stored choice, or none. A stored value that is no choice is named in the error log and read as none.
    static std::optional<int32_t> Stored();
    // Raises ArgumentOutOfRange naming "framesPerSecond" for a value that is no choice.
    static void Store(int32_t framesPerSecond);
};

}  // namespace game
