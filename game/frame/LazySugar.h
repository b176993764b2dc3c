/*
 * Serves a service component by searching the current scene on each call and, when none is there,
 * building one on a new object if the settings allow it. Nothing is cached here, so the cost of
 * the search is paid every time. A caller must be ready for nullptr, which comes back when the
 * search is empty and runtime creation is switched off.
 */
#pragma once
#include <type_traits>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "game/frame/CoreSettings.h"
#include "game/frame/ILazy.h"

namespace game {

// Finds the one scene instance of a service component, or creates it when allowed.
struct LazySugar {
    template <typename T>
    static T* FindLazy() {
        static_assert(std::is_base_of_v<ILazy, T>, "FindLazy serves ILazy components only");
        std::vector<T*> found = engine::World::Current().FindObjectsOfType<T>();
        // Duplicates are only logged; the call still succeeds with the first one found.
        if (found.size() > 1)
            engine::Log::Error("There are more than 1 LazyCreating objects! Please, find the duplicates and remove them.");
        if (!found.empty()) return found.front();
        // The settings are needed only after an empty search, so a missing settings asset causes a
        // failure here and not when an instance exists.
        if (!CoreSettings::Require().lazyRuntimeCreationEnabled) return nullptr;
        engine::SceneObject& holder = engine::SceneObject::Create(engine::TypeName<T>() + " [created at runtime]");
        return &holder.AddComponent<T>();
    }

    // Lets a caller pass an object as an argument; its type is deduced and only T has to be named.
    template <typename T, typename Target>
    static T* FindLazy(const Target& /*ignored*/) {
        return FindLazy<T>();
    }
};

}  // namespace game
