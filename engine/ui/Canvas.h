#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Camera;
class SceneObject;

// Where a root canvas draws its tree: over the whole screen, or at the point of the world its object stands on.
enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a UI tree: its descendants lay out and draw inside it, parents under children and earlier
// siblings under later ones. A Canvas below another one is part of that one's tree: its `sortingOrder` and
// `renderMode` are not read, but it still fits its children when asked.
//
// ScreenSpaceOverlay (the default): the canvas's object fills the screen, whatever its transform, and takes the
// pointer. Root canvases draw in the order of `sortingOrder` (higher on top; equal orders in the order they were
// enabled).
//
// WorldSpace: a label or a bar over something in the scene. Its rect is its RectTransform's `sizeDelta` in pixels
// (100 x 100 without one), its pivot at the screen point the filming camera sees its object's world position
// on, scaled about that point by the transform's local scale, so that it keeps a readable size however far the
// object is. It draws under every screen-space canvas, farther ones first; not while its point is behind the
// camera, nor without a camera; and it takes no pointer.
//
// With `fitSafeArea` a canvas lays its children out inside the part of its own rect that the screen's safe
// area covers, so that they stay clear of a notch, while its own graphics keep the whole rect: a root canvas's
// image, or a window's dim on a nested canvas, still covers the screen.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool fitSafeArea = false;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;

    void OnEnable() override;
    void OnDisable() override;

    bool IsWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

    // Where the canvas's children lay out, given the canvas object's own rect on the screen.
    Rect ContentRect(const Rect& ownRect) const;

    // Where this canvas's object is placed as the root of its tree: the screen for a screen-space canvas; for a
    // world-space one, its rect around its projection through `camera` on a screen of `screenSize` pixels, and
    // none when there is no camera or the point is behind it. `depth` receives the point's distance in front of
    // the camera (0 for a screen-space canvas).
    std::optional<UiPlacement> RootPlacement(const Camera* camera, Vector2 screenSize, float* depth = nullptr) const;

    // The object carries a Canvas and no ancestor does.
    static bool IsRootCanvas(const SceneObject& object);
};

}  // namespace engine
