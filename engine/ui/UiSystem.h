#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

class Canvas;

// The world's UI: its root canvases in draw order, the pointer query over them, and the pointer events routed
// from it once per frame. Made on first use (a Canvas being enabled).
//
// Routing runs in the frame's input phase, after Input has latched the frame's pointer (Input is made before any
// canvas: the executable and the test fixtures make it with the world), so components see this frame's events
// before their Update.
class UiSystem final : public WorldModule {
public:
    explicit UiSystem(World& world);

    static UiSystem& Get();

    void BeginFrame(World& world) override;

    // The topmost object whose active, enabled pointer catcher (IPointerTarget) covers the screen point, among
    // the active screen-space root canvases; nullptr when none does. Allocates nothing.
    SceneObject* Raycast(Vector2 screenPoint);

    const PointerRouter& Pointer() const { return _router; }

    // The enabled canvases back to front, sorted now; the list holds until a canvas is enabled or disabled.
    // Only those that DrawsTree draw, and of them the screen-space ones catch the pointer.
    const std::vector<Ref<Canvas>>& CanvasesBackToFront();
    // An active, enabled root canvas: it lays out its tree on the screen. A canvas below another is part
    // of that one's tree instead.
    static bool DrawsTree(const Canvas* canvas);

private:
    friend class Canvas;
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // By sortingOrder, keeping the enable order among equals; in place, so that it allocates nothing.
    void SortCanvases();

    std::vector<Ref<Canvas>> _canvases;
    PointerRouter _router;
};

}  // namespace engine
