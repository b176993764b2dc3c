#pragma once

namespace engine {

// A component that catches the pointer over its object's rect (an Image, or anything that asks). The topmost
// active, enabled catcher under the pointer decides where pointer events go, and hides whatever lies below it.
class IPointerTarget {
public:
    virtual ~IPointerTarget() = default;
    virtual bool CatchesPointer() const = 0;
};

}  // namespace engine
