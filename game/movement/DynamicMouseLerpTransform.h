#pragma once
#include "engine/math/Vector2.h"
#include "game/frame/TarnCache.h"

namespace game {

// Leans its object (a held weapon) against the mouse motion and eases it back when the mouse rests.
class DynamicMouseLerpTransform final : public TarnCache, public ITarnRun {
public:
    static constexpr const char* MouseX = "Mouse X";
    static constexpr const char* MouseY = "Mouse Y";

    engine::Vector2 force{0.75f, 0.75f};  // degrees of lean per unit of axis
    float power = 0.06f;                  // share of the remaining angle closed per frame
    float inversion = -1.0f;

    void Run() override;

private:
    float x = 0.0f, y = 0.0f;
};

}  // namespace game
