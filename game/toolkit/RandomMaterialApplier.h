#pragma once
#include <vector>

#include "game/frame/SmartScript.h"
#include "game/toolkit/MeshLook.h"

namespace game {

// Gives the mesh on its own object one of several looks, drawn at start; F draws again (to try them out).
class RandomMaterialApplier : public SmartScript {
public:
    std::vector<MeshLook> _materials;

    void Start() override { Apply(); }
    void Update() override;
    void Apply();
};

}  // namespace game
