#pragma once
#include "engine/core/Component.h"
#include "engine/tween/IAlphaTarget.h"

namespace engine {

class SceneObject;

// Fades and shields a whole UI subtree at once: its alpha multiplies into every graphic on its object and below,
// and the pointer passes through the subtree when it does not block, or when the group is fully transparent
// (nothing there to tap). A disabled group does neither.
class CanvasGroup : public Component, public IAlphaTarget {
public:
    float alpha = 1.0f;  // 0..1
    bool blocksRaycasts = true;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    Object& AlphaOwner() override { return *this; }

    // False when this object's enabled group keeps the pointer off its subtree.
    static bool LetsPointerIn(const SceneObject& object);
    // The product of the enabled groups' alphas on the object and its ancestors.
    static float GroupAlphaOf(const SceneObject& object);
};

}  // namespace engine
