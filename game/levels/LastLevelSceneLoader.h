#pragma once
#include "engine/core/Component.h"

namespace game {

// In the boot scene: moves on at once to the level scene last played, so a restart continues there.
class LastLevelSceneLoader : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
