#pragma once
#include "engine/core/World.h"
#include "engine/ui/Rect.h"

namespace engine {

// The screen the UI lays itself out on. Its size is the one the input source knows (the window tells it to
// Input; without an Input the default portrait phone, 540 x 960). The safe area is the part no notch or rounded
// corner covers: the whole screen unless the window or a test says otherwise. Made on first use per World.
class Screen final : public WorldModule {
public:
    explicit Screen(World& world);

    static int Width();
    static int Height();
    // (0, 0) to (Width, Height).
    static Rect FullRect();

    // Always within the screen: a rect set for a larger screen is cut to the current one.
    static Rect SafeArea();
    // Pixels; a rect of no area, or one entirely off the screen, raises ArgumentOutOfRange naming "safeArea".
    static void SetSafeArea(Rect safeArea);
    static void ResetSafeArea();

private:
    static Screen& Get();

    bool _hasSafeArea = false;
    Rect _safeArea;
};

}  // namespace engine
