#pragma once
#include "engine/core/Asset.h"

namespace game {

// What a pickup may grant beyond its parameter change; no kind exists yet.
class PickupResult : public engine::Asset {
public:
    virtual void OnPickedUp() {}

protected:
    PickupResult() = default;
};

}  // namespace game
