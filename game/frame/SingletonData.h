#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Required.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeName.h"

namespace game {

// Base of the settings assets: loaded once from the packaged resources under T's short type name.
template <typename T>
class SingletonData : public engine::Asset {
public:
    // The editor folder that holds these assets.
    static constexpr const char* PathToResourcesFolder = "Assets/Resources";

    // nullptr when the resources hold no such asset; the reader fails on use.
    static T* Instance() {
        if (!_instance) HashInstance();
        return _instance.Get();
    }

    // The asset, or a failure naming it when the resources hold none.
    static T& Require() {
        return engine::Required(Instance());
    }

    static void HashInstance() { _instance = engine::Resources::Load<T>(engine::TypeName<T>()); }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
