#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

namespace game {

// A value display: writes a number into a text. The kinds differ only in where their text lives.
class UiValueContainer : public engine::Component {
public:
    // The text becomes the value in the general number format (25 -> "25", 2.5 -> "2.5"); with `round`, the value
    // is first rounded to the nearest integer, halves to the even neighbour (98.5 -> "98", 99.5 -> "100").
    void SetValue(float value, bool round);

    static std::string FormatValue(float value, bool round);

protected:
    UiValueContainer() = default;
    // The text written to; a missing one raises NullReferenceError.
    virtual engine::TextLabel& Text() const = 0;
};

}  // namespace game
