#pragma once

namespace game {

// Marks the service components that LazySugar::FindLazy serves (found in the scene or created on demand).
class ILazy {
public:
    virtual ~ILazy() = default;
};

}  // namespace game
