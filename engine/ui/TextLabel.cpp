/*
 * Turns a label's alignment into fractions of the free space, guards its font size and registers
 * its fields and alignment names for content.
 */
#include "engine/ui/TextLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Format.h"

namespace engine {

// The enum runs row by row: three horizontal places for each vertical one.
float HorizontalFraction(TextAlignment alignment) { return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f; }
// Whole-number division picks the row before the cast: BottomCenter is 7, so 7 / 3 = 2 gives 1
// here, and 7 % 3 = 1 gives 0.5 across.
float VerticalFraction(TextAlignment alignment) { return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f; }

void TextLabel::SetFontSize(float size) {
    CheckFontSize(size);
    fontSize = size;
}

void TextLabel::CheckFontSize(float size) {
    // Written as a negated test so that NaN, which compares false with everything, is refused
    // along with zero and negative sizes.
    if (!(size > 0.0f))
        throw ArgumentOutOfRange("fontSize", Format("A text label's font size must be above 0 pixels, not {0}.", size));
}

RANKFIRE_ENUM(TextAlignment, {{TextAlignment::TopLeft, "TopLeft"},
                              {TextAlignment::TopCenter, "TopCenter"},
                              {TextAlignment::TopRight, "TopRight"},
                              {TextAlignment::MiddleLeft, "MiddleLeft"},
                              {TextAlignment::MiddleCenter, "MiddleCenter"},
                              {TextAlignment::MiddleRight, "MiddleRight"},
                              {TextAlignment::BottomLeft, "BottomLeft"},
                              {TextAlignment::BottomCenter, "BottomCenter"},
                              {TextAlignment::BottomRight, "BottomRight"}});

// Registration names the fontSize member itself, not SetFontSize, which is why Awake repeats the
// check.
RANKFIRE_COMPONENT(TextLabel) {
    t.Base<Graphic>()
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("alignment", &TextLabel::alignment);
}

}  // namespace engine
