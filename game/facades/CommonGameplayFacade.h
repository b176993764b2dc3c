#pragma once
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/ai/RadialFloor.h"
#include "game/economy/FlyingUISpawner.h"
#include "game/levels/Level.h"
#include "game/units/UnitTag.h"

namespace game {

// The gameplay objects much code looks for, kept once found; never created here.
struct CommonGameplayFacade {
    static game::Player* Player() { return Resolve(_player); }
    static game::RadialFloor* RadialFloor() { return Resolve(_radialFloor); }
    static game::Level* Level() { return Resolve(_level); }
    static FlyingUISpawner* FlyingSpawner() { return Resolve(_flyingSpawner); }

private:
    // Any one instance on an active object; found again once the held one is gone.
    template <typename T>
    static T* Resolve(engine::Ref<T>& held) {
        if (!held) held = engine::World::Current().FindObjectOfType<T>();
        return held.Get();
    }

    static inline engine::Ref<game::Player> _player;
    static inline engine::Ref<game::RadialFloor> _radialFloor;
    static inline engine::Ref<game::Level> _level;
    static inline engine::Ref<FlyingUISpawner> _flyingSpawner;
};

}  // namespace game
