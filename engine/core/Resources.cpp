/*
 * Keeps the loaded assets in one process-wide map keyed by name. A load looks there first, then
 * asks the installed loader and stores what it returns, so later loads skip the loader. A failed
 * load is not remembered.
 */
#include "engine/core/Resources.h"

#include <map>

namespace engine {

namespace {
struct ResourceState {
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;
    Resources::Loader loader;
};
ResourceState& State() {
    static ResourceState state;
    return state;
}
}  // namespace

Asset* Resources::LoadAsset(std::string_view name) {
    ResourceState& s = State();
    if (auto it = s.assets.find(name); it != s.assets.end()) return it->second.get();
    if (!s.loader) return nullptr;
    std::unique_ptr<Asset> loaded = s.loader(name);
    if (!loaded) return nullptr;
    // Named before Add, which files the asset under the name it carries.
    loaded->SetName(std::string(name));
    return &Add(std::move(loaded));
}

Asset* Resources::Find(std::string_view name) {
    auto& assets = State().assets;
    auto it = assets.find(name);
    return it == assets.end() ? nullptr : it->second.get();
}

Asset& Resources::Add(std::unique_ptr<Asset> asset) {
    Asset& ref = *asset;
    // Replacing an entry destroys the previous asset.
    State().assets[ref.GetName()] = std::move(asset);
    return ref;
}

void Resources::SetLoader(Loader loader) { State().loader = std::move(loader); }

void Resources::Clear() { State().assets.clear(); }

}  // namespace engine
