/*
 * Adds the coin's cost to the money and shows the pick effect; Collectable::Pick marks the coin
 * picked first, so it pays once.
 */
#include "game/economy/Coin.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/MoneySugar.h"

namespace game {

void Coin::OnPick(engine::SceneObject& /*owner*/) {
    MoneySugar::Add(static_cast<float>(_cost));
    if (engine::SceneObject* effect = _pickEffect.Get()) effect->SetActive(true);
}

RANKFIRE_COMPONENT(Coin) {
    t.Base<Collectable>().Field("_cost", &Coin::_cost).Field("_pickEffect", &Coin::_pickEffect);
}

}  // namespace game
