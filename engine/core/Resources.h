#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {

// Assets loadable by name from the packaged resources (settings assets go by their short type name).
// Resources owns what it holds; an asset stays loaded until Clear().
class Resources {
public:
    // Finds the named asset among those loaded, else asks the loader once; nullptr when it does not exist
    // or is not a T.
    template <typename T>
    static T* Load(std::string_view name) {
        return dynamic_cast<T*>(LoadAsset(name));
    }
    static Asset* LoadAsset(std::string_view name);
    // Among the loaded assets only; nullptr when not loaded.
    static Asset* Find(std::string_view name);

    // Adds an asset under its name, replacing one of the same name.
    static Asset& Add(std::unique_ptr<Asset> asset);
    template <typename T>
    static T& Add(std::unique_ptr<T> asset) {
        return static_cast<T&>(Add(std::unique_ptr<Asset>(std::move(asset))));
    }

    // Where assets not yet loaded come from (the content folder); returns nullptr for an unknown name.
    using Loader = std::function<std::unique_ptr<Asset>(std::string_view name)>;
    static void SetLoader(Loader loader);

    // Unloads everything; Refs to the assets turn false.
    static void Clear();
};

}  // namespace engine
