#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "support/AllocationCounter.h"

namespace {

class Plain final : public engine::Object {};

// Units dying in a fight give their slots back: more slots freed than ever before must not grow the free list
// in that frame (it is sized when the slots are made).
TEST(LivenessAllocation, ObjectsGoingAwayAllocateNothing) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 200000; ++i) objects.push_back(std::make_unique<Plain>());
    const engine::Ref<Plain> last(objects.back().get());
    std::vector<Plain*> released;
    released.reserve(objects.size());
    for (auto& o : objects) released.push_back(o.release());
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (Plain* o : released) delete o;
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_FALSE(last) << "a Ref sees its object gone";
}

}  // namespace
