#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class VirtualCamera;

// The enabled virtual cameras of one World, with the order they were enabled in; made on first use.
class VirtualCameraRegistry final : public WorldModule {
public:
    explicit VirtualCameraRegistry(World& world);

    static VirtualCameraRegistry& Get();

    // The live camera: highest Priority, then the one enabled last; nullptr when none is enabled.
    VirtualCamera* Best() const;
    std::size_t Count() const { return _cameras.size(); }

private:
    friend class VirtualCamera;
    void Add(VirtualCamera& camera);
    void Remove(const VirtualCamera& camera);

    struct Entry {
        Ref<VirtualCamera> camera;
        uint64_t enabledAt;
    };
    std::vector<Entry> _cameras;
    uint64_t _enables = 0;
};

}  // namespace engine
