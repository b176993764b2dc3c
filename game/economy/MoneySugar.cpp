#include "game/economy/MoneySugar.h"

#include "engine/core/Required.h"
#include "game/facades/CommonLazyFacade.h"

namespace game {

float MoneySugar::Add(float amount) {
    TrackableValue<float>& money = engine::Required(CommonLazyFacade::Db()).Money;
    const float sum = money.Value() + amount;
    money.SetValue(sum);
    return sum;
}

}  // namespace game
