/*
 * Gives static access to shared services, each held in its own static reference. The accessors go
 * through Resolve, which asks LazySugar only while the reference is empty, for instance on first
 * use or after the held object was destroyed.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/LazySugar.h"
#include "game/levels/SceneLoader.h"
#include "game/persistence/GameProgressionDatabase.h"
#include "game/presentation/RoutineResolver.h"

namespace game {

// The services most components reach, found (or created) once and kept until they are destroyed.
struct CommonLazyFacade {
    static game::SceneLoader* SceneLoader() { return Resolve(_sceneLoader); }
    static GameStateMachine* StateMachine() { return Resolve(_stateMachine); }
    static GameProgressionDatabase* Db() { return Resolve(_db); }
    static game::RoutineResolver* RoutineResolver() { return Resolve(_routineResolver); }

private:
    // The reference is changed in place, which is what fills the cache. A null result leaves it
    // empty, so the next call searches again.
    template <typename T>
    static T* Resolve(engine::Ref<T>& held) {
        if (!held) held = LazySugar::FindLazy<T>();
        return held.Get();
    }

    static inline engine::Ref<game::SceneLoader> _sceneLoader;
    static inline engine::Ref<GameStateMachine> _stateMachine;
    static inline engine::Ref<GameProgressionDatabase> _db;
    static inline engine::Ref<game::RoutineResolver> _routineResolver;
};

}  // namespace game
