#pragma once
#include "engine/core/Component.h"
#include "game/frame/TarnCacheCore.h"

namespace game {

// The one component per scene that the engine calls per frame on behalf of every system.
class TarnCacheEntry final : public engine::Component {
public:
    void Update() override { TarnCacheCore::Run(); }
    void FixedUpdate() override { TarnCacheCore::FixedRun(); }
    void LateUpdate() override { TarnCacheCore::LateRun(); }
    void OnDestroy() override { TarnCacheCore::Reset(); }
};

}  // namespace game
