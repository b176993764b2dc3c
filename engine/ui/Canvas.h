#pragma once
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// The root of a screen-space UI tree: its object fills the screen, and its descendants lay out and draw inside
// it, parents under children and earlier siblings under later ones. Root canvases draw in the order of
// `sortingOrder` (higher on top; equal orders in the order they were enabled). A Canvas below another one is
// part of that one's tree.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The object carries a Canvas and no ancestor does.
    static bool IsRootCanvas(const SceneObject& object);
};

}  // namespace engine
