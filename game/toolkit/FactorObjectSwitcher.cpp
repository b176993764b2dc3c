/*
 * Turns a fraction into a child index every frame and leaves that child alone switched on. The
 * list is taken at start, so children added later are left as they are.
 */
#include "game/toolkit/FactorObjectSwitcher.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace game {

std::size_t FactorObjectSwitcher::ShownIndex(float factor, std::size_t count) {
    const int last = static_cast<int>(count) - 1;
    // With 4 children, 0.5 gives floor(2.0) = 2; a factor of 1 gives 4, which the clamp brings
    // back to 3.
    return static_cast<std::size_t>(
        engine::Mathf::Clamp(engine::Mathf::FloorToInt(factor * static_cast<float>(count)), 0, last));
}

void FactorObjectSwitcher::Start() {
    const engine::Transform& own = GetTransform();
    _children.clear();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) _children.emplace_back(&own.GetChild(i));
}

void FactorObjectSwitcher::Update() {
    // ShownIndex needs at least one child: with none its upper bound would be -1.
    if (_children.empty()) return;
    const std::size_t shown = ShownIndex(factor, _children.size());
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (engine::Transform* child = _children[i].Get()) child->GetSceneObject().SetActive(i == shown);
}

RANKFIRE_COMPONENT(FactorObjectSwitcher) { t.Field("factor", &FactorObjectSwitcher::factor); }

}  // namespace game
