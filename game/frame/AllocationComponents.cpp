/*
 * Owns the static list of component pools, which starts with empty slots that the header's
 * templates fill on demand.
 */
#include "game/frame/AllocationComponents.h"
#include "engine/content/TypeRegistry.h"

namespace game {

namespace {
constexpr std::size_t kInitialSlots = 64;
std::vector<std::unique_ptr<IComponentPool>>& ComponentPools() {
    static std::vector<std::unique_ptr<IComponentPool>> pools(kInitialSlots);
    return pools;
}
}  // namespace

std::vector<std::unique_ptr<IComponentPool>>& AllocationComponents::Slots() { return ComponentPools(); }

void AllocationComponents::Reset() {
    auto& pools = ComponentPools();
    pools.clear();
    // The slots must exist again after clear: Pool grows the list by doubling, and doubling a size
    // of 0 would loop forever.
    pools.resize(kInitialSlots);
}

std::size_t AllocationComponents::SlotCount() { return ComponentPools().size(); }


RANKFIRE_COMPONENT(AllocationComponentsEntry) {}

}  // namespace game
