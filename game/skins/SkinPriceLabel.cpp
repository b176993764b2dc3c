/*
 * Writes the skin's price once on enabling, then each frame either recolours it against the money
 * held or, once the skin is owned, switches its own object off. Enabling checks both references,
 * and the per-frame step relies on that.
 */
#include "game/skins/SkinPriceLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/facades/CommonLazyFacade.h"

namespace game {

void SkinPriceLabel::OnEnable() {
    engine::Required(_label.Get(), "SkinPriceLabel._label on " + GetName());
    _label->SetText(std::to_string(engine::Required(_skinForm.Get(), "SkinPriceLabel._skinForm on " + GetName()).Cost()));
    // Run here too, so that the colour, or the hiding of an owned skin's label, is settled on
    // enabling.
    Update();
}

void SkinPriceLabel::Update() {
    // An owned skin never goes back to locked: the label goes for good.
    if (_skinForm->IsDiscovered()) {
        GetSceneObject().SetActive(false);
        return;
    }
    const float money = engine::Required(CommonLazyFacade::Db()).Money.Value();
    _label->color = money >= static_cast<float>(_skinForm->Cost()) ? _affordableColor : _shortColor;
}

RANKFIRE_COMPONENT(SkinPriceLabel) {
    t.Field("_skinForm", &SkinPriceLabel::_skinForm)
        .Field("_label", &SkinPriceLabel::_label)
        .Field("_affordableColor", &SkinPriceLabel::_affordableColor)
        .Field("_shortColor", &SkinPriceLabel::_shortColor);
}

}  // namespace game
