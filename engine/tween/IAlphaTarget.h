#pragma once

namespace engine {

class Object;

// Anything with an opacity a tween can fade: UI images, sprites, canvas groups.
// The implementer is part of AlphaOwner() (typically the component itself, returning *this) and must live as
// long as the owner does: tweens watch only the owner to know when to stop touching it.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual Object& AlphaOwner() = 0;
};

}  // namespace engine
