#pragma once
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class FontAtlas;
class Image;
class Joystick;
class SceneObject;
class World;

// Turns the world's UI into the quads the GPU pass draws, on the CPU, with the layout the pointer sees: each
// active root canvas in sorting order, each tree parents before children and earlier siblings before later
// ones; on each active object its enabled images and text labels in component order, their alpha times every
// enabled canvas group above them. Last, over every canvas, the on-screen stick while a finger drags it: a base
// circle where the press went down, the size of the full deflection, and a knob at the deflection.
// Once the list's storage has grown, a build allocates nothing.
class UiDrawListBuilder {
public:
    // The atlas the renderer uploaded as the Font texture; it must outlive the builder.
    explicit UiDrawListBuilder(const FontAtlas& font) : _font(font) {}

    // Replaces what `list` holds with the UI of `world` as it stands now, back to front.
    void Build(World& world, UiDrawList& list);

private:
    void AddTree(const SceneObject& object, const Rect& rect, UiDrawList& list) const;
    static void AddImage(const Image& image, Color color, const Rect& rect, UiDrawList& list);
    static void AddJoystick(const Joystick& stick, UiDrawList& list);

    const FontAtlas& _font;
    // Kept between builds, so that finding the sticks allocates nothing.
    std::vector<Joystick*> _joysticks;
};

}  // namespace engine
