#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/SmartScript.h"
#include "game/skins/SkinForm.h"

namespace game {

// A shop cell's price while its skin is locked, coloured by whether the money covers it; gone once the skin is
// owned. The buy button only offers the next skin: this tells the player what each of the others will take.
class SkinPriceLabel : public SmartScript {
public:
    engine::Ref<SkinForm> _skinForm;
    engine::Ref<engine::TextLabel> _label;
    engine::Color _affordableColor{0.24f, 0.86f, 0.52f, 1.0f};
    engine::Color _shortColor{0.54f, 0.58f, 0.64f, 1.0f};

    void OnEnable() override;
    // Follows the money and the purchase; allocates nothing.
    void Update() override;
};

}  // namespace game
