/*
 * Draws one entry from the list of looks and copies its colour and glow onto the object's mesh
 * renderer, at start and again on a key press.
 */
#include "game/toolkit/RandomMaterialApplier.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/toolkit/RandomIndex.h"

namespace game {

void RandomMaterialApplier::Apply() {
    engine::MeshRenderer* mesh = Get<engine::MeshRenderer>(false);
    if (_materials.empty()) throw engine::Failure("You trying to get random element from null or empty array!");
    // The previous draw is not excluded, so drawing again can give the same look.
    const MeshLook& look = _materials[RandomIndex(_materials.size())];
    mesh->color = look.color;
    mesh->emissive = look.emissive;
}

void RandomMaterialApplier::Update() {
    // Exists() is tested first, so the key is not queried when there is no input.
    if (engine::Input::Exists() && engine::Input::GetKeyDown(engine::KeyCode::F)) Apply();
}

RANKFIRE_COMPONENT(RandomMaterialApplier) { t.Field("_materials", &RandomMaterialApplier::_materials); }

}  // namespace game
