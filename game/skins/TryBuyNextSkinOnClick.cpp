/*
 * Offers the first undiscovered cell of the list. The cell is looked up again for each dimming
 * check, click and price text, so no index of the next skin has to be kept in step with purchases
 * made elsewhere.
 */
#include "game/skins/TryBuyNextSkinOnClick.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/GameplaySettings.h"

namespace game {

namespace {
float Money() { return engine::Required(CommonLazyFacade::Db()).Money.Value(); }
}  // namespace

void TryBuyNextSkinOnClick::Update() {
    // Passes on frame numbers 0, 22, 44 and so on, so the dimming can trail a change of money by
    // about 22 frames.
    if (engine::Time::frameCount() % kAffordabilityCheckFrames != 0) return;
    const SkinForm* next = GetNextSkinToBuy();
    if (next == nullptr) return;
    _canvasGroup->SetAlpha(Money() < static_cast<float>(next->Cost()) ? GameplaySettings::Require().disableBuySkinAlpha
                                                                      : 1.0f);
}

void TryBuyNextSkinOnClick::OnClick() {
    if (SkinForm* next = GetNextSkinToBuy()) {
        engine::Log::Info(std::to_string(next->Cost()));
        // The money is read afresh, as the dimming may be out of date; exactly the price is
        // enough.
        if (Money() >= static_cast<float>(next->Cost())) next->Unlock();
    }
    // Searches again after the purchase, so the label moves on to the following skin's price.
    HideIfAllSkinDiscovered();
}

SkinForm* TryBuyNextSkinOnClick::GetNextSkinToBuy() const {
    for (const engine::Ref<SkinForm>& form : _skinForms)
        if (!form->IsDiscovered()) return form.Get();
    return nullptr;
}

void TryBuyNextSkinOnClick::HideIfAllSkinDiscovered() {
    if (const SkinForm* next = GetNextSkinToBuy()) {
        _priceLabel->SetText(std::to_string(next->Cost()));
        return;
    }
    engine::SceneObject* parent = GetSceneObject().GetParent();
    (parent != nullptr ? *parent : GetSceneObject()).SetActive(false);
}

RANKFIRE_COMPONENT(TryBuyNextSkinOnClick) {
    t.Base<ButtonListener>()
        .Field("_canvasGroup", &TryBuyNextSkinOnClick::_canvasGroup)
        .Field("_priceLabel", &TryBuyNextSkinOnClick::_priceLabel)
        .Field("_skinForms", &TryBuyNextSkinOnClick::_skinForms);
}

}  // namespace game
