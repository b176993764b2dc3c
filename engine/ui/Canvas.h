#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class SceneObject;

// The root of a screen-space UI tree: its object fills the screen, and its descendants lay out and draw inside
// it, parents under children and earlier siblings under later ones. Root canvases draw in the order of
// `sortingOrder` (higher on top; equal orders in the order they were enabled). A Canvas below another one is
// part of that one's tree: its `sortingOrder` is not read, but it still fits its children when asked.
//
// With `fitSafeArea` a canvas lays its children out inside the part of its own rect that the screen's safe
// area covers, so that they stay clear of a notch, while its own graphics keep the whole rect: a root canvas's
// image, or a window's dim on a nested canvas, still covers the screen.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool fitSafeArea = false;

    void OnEnable() override;
    void OnDisable() override;

    // Where the canvas's children lay out, given the canvas object's own rect.
    Rect ContentRect(const Rect& ownRect) const;

    // The object carries a Canvas and no ancestor does.
    static bool IsRootCanvas(const SceneObject& object);
};

}  // namespace engine
