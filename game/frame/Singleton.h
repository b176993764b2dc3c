#pragma once
#include "engine/core/Ref.h"
#include "game/frame/Refs.h"
#include "game/frame/SmartScript.h"

namespace game {

// Component base for components with one instance, reached through the registry.
template <typename T>
class Singleton : public SmartScript {
public:
    static T* Instance() { return Refs::HeldOrNotNull(_instance); }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
