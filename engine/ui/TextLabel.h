#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A line of text shown on the screen or over an object.
class TextLabel : public Component {
public:
    std::string text;
    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
