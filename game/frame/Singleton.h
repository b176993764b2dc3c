#pragma once
#include "engine/core/Ref.h"
#include "game/frame/Refs.h"
#include "game/frame/SmartScript.h"

namespace game {

// Component base for components with one instance, reached through the registry.
template <typename T>
class Singleton : public SmartScript {
public:
    static T* Instance() {
        if (!_instance) _instance = Refs::GetNotNull<T>();
        return _instance.Get();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
