#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A line of text shown on the screen or over an object, in its colour.
class TextLabel : public Graphic {
public:
    std::string text;
    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
