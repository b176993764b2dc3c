#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Shows one of its children by a fraction: 0 the first, 1 the last, the ones between in equal shares (a gauge,
// a pile that grows).
class FactorObjectSwitcher : public engine::Component {
public:
    float factor = 0.0f;  // 0 .. 1

    void Start() override;
    void Update() override;
    // The index of the child shown for `factor` among `count` children (count > 0).
    static std::size_t ShownIndex(float factor, std::size_t count);

private:
    std::vector<engine::Ref<engine::Transform>> _children;  // taken at start
};

}  // namespace game
