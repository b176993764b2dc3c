/*
 * Numbers each enabling with a rising counter, and Best scans the whole list on every call, so a
 * changed Priority counts at once.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include "engine/camera/VirtualCamera.h"

namespace engine {

VirtualCameraRegistry::VirtualCameraRegistry(World&) { _cameras.reserve(16); }

VirtualCameraRegistry& VirtualCameraRegistry::Get() { return World::Current().Extension<VirtualCameraRegistry>(); }

void VirtualCameraRegistry::Add(VirtualCamera& camera) {
    // Leaves one entry per camera, and the new number makes it the latest enabled.
    Remove(camera);
    _cameras.push_back({Ref<VirtualCamera>(&camera), ++_enables});
}

void VirtualCameraRegistry::Remove(const VirtualCamera& camera) {
    // Entries whose camera no longer exists are dropped in the same pass.
    std::erase_if(_cameras, [&](const Entry& e) { return e.camera.Raw() == &camera || !e.camera; });
}

VirtualCamera* VirtualCameraRegistry::Best() const {
    VirtualCamera* best = nullptr;
    uint64_t bestEnabledAt = 0;
    for (const Entry& e : _cameras) {
        VirtualCamera* c = e.camera.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        // With priorities 10 and 10 and enable numbers 3 and 5, the second wins.
        if (best == nullptr || c->Priority > best->Priority ||
            (c->Priority == best->Priority && e.enabledAt > bestEnabledAt)) {
            best = c;
            bestEnabledAt = e.enabledAt;
        }
    }
    return best;
}

}  // namespace engine
