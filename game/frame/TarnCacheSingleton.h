#pragma once
#include "engine/core/Ref.h"
#include "game/frame/Refs.h"
#include "game/frame/TarnCache.h"

namespace game {

// A system with one instance, reached through the registry.
template <typename T>
class TarnCacheSingleton : public TarnCache {
public:
    static T* Instance() { return Refs::HeldOrNotNull(_instance); }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
