#pragma once
#include "game/frame/TarnCache.h"

namespace game {

// Keeps its object at the height it started at.
class FreezeTransformY final : public TarnCache, public ITarnInit, public ITarnRun {
public:
    void Init() override { _regularY = CachedTransform().Position().y; }
    void Run() override {
        engine::Transform& t = CachedTransform();
        engine::Vector3 p = t.Position();
        p.y = _regularY;
        t.SetPosition(p);
    }

private:
    float _regularY = 0.0f;
};

}  // namespace game
