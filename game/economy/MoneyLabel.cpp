/*
 * Feeds the player's money into a HUD label: FindTrackable picks the stored value to follow, and
 * ValueToText turns an amount into rounded text.
 */
#include "game/economy/MoneyLabel.h"

#include "engine/content/TypeRegistry.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/persistence/QMath.h"

namespace game {

TrackableRef<float> MoneyLabel::FindTrackable() {
    GameProgressionDatabase* db = CommonLazyFacade::Db();
    // Without a progression store there is nothing to follow, and an empty reference is returned.
    if (db == nullptr) return {};
    return {*db, db->Money};
}

std::string MoneyLabel::ValueToText(float value) {
    std::string text = std::to_string(QMath::Round(value));
    if (_useDollarPostfix) text += "$";
    return text;
}

RANKFIRE_COMPONENT(MoneyLabel) {
    t.Base<TrackableValueUI<float>>().Field("_useDollarPostfix", &MoneyLabel::_useDollarPostfix);
}

}  // namespace game
