#pragma once
#include "engine/core/Failure.h"
#include "engine/core/TypeName.h"

namespace game {

// The level loads that several buttons and the boot scene share.
struct LevelLoadSugar {
    // The level that follows this one, through the scene loader and the level of the facades.
    static void LoadNextLevel();
    // The level scene last played, as the progression store remembers it.
    static void LoadLastLevel();

    // A service that must be there: a missing one (lazy creation switched off, no such object in the scene)
    // is a NullReferenceError naming its type.
    template <typename T>
    static T& Required(T* found) {
        if (found == nullptr) throw engine::NullReferenceError(engine::TypeName<T>());
        return *found;
    }
};

}  // namespace game
