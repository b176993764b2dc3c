#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Camera;
class Canvas;
class FontAtlas;
class Image;
class Joystick;
class SceneObject;
class TextLabel;
class World;

// Turns the world's UI into the quads the GPU pass draws, on the CPU, with the layout the pointer sees: first the
// world-space root canvases the filming camera sees, farther ones first, then each active screen-space root
// canvas in sorting order; each tree parents before children and earlier siblings before later ones; on each
// active object its enabled images and text labels in component order, placed, scaled and moved as the layout
// says, their alpha times every enabled canvas group above them. Last, over every canvas, the on-screen stick
// while a finger drags it: a base circle where the press went down, the size of the full deflection, and a knob
// at the deflection. Once the storage of the list and of the builder has grown, a build allocates nothing.
class UiDrawListBuilder {
public:
    // The atlas the renderer uploaded as the Font texture; it must outlive the builder.
    explicit UiDrawListBuilder(const FontAtlas& font) : _font(font) {}

    // Replaces what `list` holds with the UI of `world` as it stands now, back to front.
    void Build(World& world, UiDrawList& list);

private:
    struct SeenWorldCanvas {
        float depth;
        const Canvas* canvas;
        UiPlacement placed;
    };

    void AddWorldCanvases(const std::vector<Ref<Canvas>>& canvases, const World& world, UiDrawList& list);
    void AddTree(const SceneObject& object, const UiPlacement& placed, UiDrawList& list);
    static void AddImage(const Image& image, Color color, const UiPlacement& placed, UiDrawList& list);
    void AddText(const TextLabel& label, Color color, const UiPlacement& placed, UiDrawList& list);
    static void AddJoystick(const Joystick& stick, UiDrawList& list);

    const FontAtlas& _font;
    // Kept between builds, so that finding the sticks, the camera and the seen world canvases, and laying out
    // text before it is placed, allocate nothing.
    std::vector<Joystick*> _joysticks;
    std::vector<Camera*> _cameras;
    std::vector<SeenWorldCanvas> _worldCanvases;
    UiDrawList _unplacedText;
};

}  // namespace engine
