#pragma once

namespace game {

// Changes of the game's one currency, which the scene's progression store holds.
struct MoneySugar {
    MoneySugar() = delete;

    // Money value += amount; returns the new value. Fails (NullReferenceError) without a progression store.
    static float Add(float amount);
};

}  // namespace game
