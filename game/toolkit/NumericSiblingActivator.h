#pragma once
#include "game/frame/SmartScript.h"

namespace game {

// Switches on a given number of its children, counted from the first or from the last, and the rest off (lives
// left, bars of a meter).
class NumericSiblingActivator : public SmartScript {
public:
    bool _isFromTopToBottom = false;

    // Clamped to 0 .. the number of children.
    void SetActiveChildrenCount(int value);
};

}  // namespace game
