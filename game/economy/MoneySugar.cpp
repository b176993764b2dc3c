/*
 * Adds to the money through the progression store, then reads the resulting value back from it.
 */
#include "game/economy/MoneySugar.h"

#include "engine/core/Required.h"
#include "game/facades/CommonLazyFacade.h"

namespace game {

float MoneySugar::Add(float amount) {
    GameProgressionDatabase& db = engine::Required(CommonLazyFacade::Db());
    db.AddMoney(amount);
    return db.Money.Value();
}

}  // namespace game
