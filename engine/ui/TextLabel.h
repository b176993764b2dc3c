#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where a label's lines sit in its rect: each line against the left or right edge or centred, the block of
// lines against the top or bottom edge or centred.
enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// 0 left, 0.5 centre, 1 right; and 0 top, 0.5 middle, 1 bottom.
float HorizontalFraction(TextAlignment alignment);
float VerticalFraction(TextAlignment alignment);

// Text shown on the screen or over an object, in its colour; '\n' starts a new line.
class TextLabel : public Graphic {
public:
    std::string text;
    // Pixels from the top of a line to its bottom; above 0.
    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // Content's size is checked as the label wakes, so a wrong one is named once, with its object.
    void Awake() override { CheckFontSize(fontSize); }

    void SetText(std::string value) { text = std::move(value); }
    // Raises ArgumentOutOfRange naming "fontSize" when the size is not above 0.
    void SetFontSize(float size);

private:
    static void CheckFontSize(float size);
};

}  // namespace engine
