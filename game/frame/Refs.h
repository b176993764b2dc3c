#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Failure.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "game/frame/TarnList.h"

namespace game {

// One registry entry, fixed at creation.
struct Injection {
    engine::Ref<engine::Object> Instance;
    int32_t Id = 0;
};

struct RefsIndex {
    static inline std::atomic<int32_t> Index{0};
};

// The registry index of T: 1 for the first type ever used, 2 for the next; it never changes.
template <typename T>
struct RefsInfo {
    static int32_t GetIndex() {
        static const int32_t index = ++RefsIndex::Index;
        return index;
    }
};

// The process-wide registry of single instances by type. It owns nothing: components belong to their
// scenes, assets to the resources. An entry whose instance was destroyed before the reset counts as absent
// and is dropped, so that a stale entry never hands out a dead object.
class Refs {
public:
    Refs() = delete;

    template <typename T>
    static void InjectAsSingle(T* obj) {
        if (obj == nullptr || !static_cast<const engine::Object*>(obj)->IsAlive() || Has<T>()) return;
        Injections().Add(Injection{engine::Ref<engine::Object>(obj), RefsInfo<T>::GetIndex()});
    }

    template <typename T>
    static bool Has() {
        return FindEntry(RefsInfo<T>::GetIndex()) != nullptr;
    }

    template <typename T>
    static T* Get(bool ignoreNull = false) {
        if (engine::Object* found = FindEntry(RefsInfo<T>::GetIndex())) return dynamic_cast<T*>(found);
        T* instance = GetSingleInstance<T>();
        if (instance == nullptr) {
            if (ignoreNull) return nullptr;
            // The message is the fixed text "T", not the name of the type asked for.
            throw engine::NullReferenceError("T");
        }
        InjectAsSingle<T>(instance);
        return instance;
    }

    template <typename T>
    static T* GetNotNull() {
        if (T* existing = Get<T>(true)) return existing;
        static_assert(std::is_base_of_v<engine::Component, T>, "only components can be created on demand");
        engine::SceneObject& holder = engine::SceneObject::Create("[SingleEntity] " + engine::TypeName<T>());
        T& created = holder.AddComponent<T>();
        InjectAsSingle<T>(&created);
        return &created;
    }

    // For bases that keep their one instance: the held instance while it lives, else GetNotNull's.
    template <typename T>
    static T* HeldOrNotNull(engine::Ref<T>& held) {
        if (!held) held = GetNotNull<T>();
        return held.Get();
    }

    // The scene search behind Get: the first instance on an active object; any others are destroyed.
    template <typename T>
    static T* GetSingleInstance() {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            engine::World& world = engine::World::Current();
            std::vector<T*> all = world.FindObjectsOfType<T>();
            if (all.empty()) return nullptr;
            for (std::size_t i = 1; i < all.size(); ++i) world.Destroy(all[i]);
            return all.front();
        } else {
            return nullptr;  // assets are never in a scene; they are only found once registered
        }
    }

    static void Reset();
    static const TarnList<Injection>& Entries() { return Injections(); }

private:
    static TarnList<Injection>& Injections();
    // The live instance under this index, or nullptr (a dead entry is dropped on the way).
    static engine::Object* FindEntry(int32_t id);
};

}  // namespace game
