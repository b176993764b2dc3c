/*
 * Shows one skin in the skins window and lets the player select it once it is unlocked. Clicking,
 * enabling and unlocking all lead to TrySelectSkin, which deselects the forms it finds before
 * selecting this one. The chosen name is kept in the progression database, and OnEnable restores
 * the selection from it.
 */
#include "game/skins/SkinForm.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/economy/MoneySugar.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/presentation/QAnimation.h"
#include "platform/Services.h"

namespace game {

namespace {
GameProgressionDatabase& Db() { return engine::Required(CommonLazyFacade::Db()); }
}  // namespace

bool SkinForm::IsDiscovered() const { return Db().IsSkinUnlocked(_attachedSkin->skinName); }

void SkinForm::OnEnable() {
    _skinInstaller = Find<SkinInstaller>();
    _clicked.Bind(*_clickArea, _clickArea->Clicked, this, [this] { TrySelectSkin(); });
    const SkinType& skin = *_attachedSkin;
    _skinImage->sprite = skin.skinIcon;
    // Both pictures get the icon, because the locked one stands in until the skin is discovered.
    _lockedSkinImage->sprite = skin.skinIcon;
    if (IsDiscovered()) {
        _locker->GetSceneObject().SetActive(false);
        _lockedSkinImage->GetSceneObject().SetActive(false);
    }
    // Goes through TrySelectSkin, so a stored name whose skin is still locked selects nothing.
    if (Db().LastSelectedSkinName.Value() == skin.skinName) TrySelectSkin();
}

void SkinForm::Unlock() {
    const SkinType& skin = *_attachedSkin;
    std::vector<QAnimation*> lockerAnimations;
    _locker->GetSceneObject().GetComponents(lockerAnimations);
    // The locker object is not switched off here, unlike the locked picture, so its animations can
    // play; a later enabling hides it.
    for (QAnimation* animation : lockerAnimations) animation->Play();
    _lockedSkinImage->GetSceneObject().SetActive(false);
    GameProgressionDatabase& db = Db();
    // Has to come before TrySelectSkin, which returns early while the skin counts as locked.
    db.SetSkinUnlocked(skin.skinName);
    // The price is taken by adding a negative amount: a cost of 100 adds -100, and the result is
    // what gets saved.
    db.SaveMoney(MoneySugar::Add(-static_cast<float>(skin.cost)));
    platform::Services::Analytics().ContentUnlocked(
        {.contentId = skin.skinName, .condition = platform::UnlockCondition::Bought});
    TrySelectSkin();
}

void SkinForm::TrySelectSkin() {
    if (!IsDiscovered()) return;
    // Deselecting comes first, so this form's own marking is set last and is not wiped by the
    // loop.
    for (SkinForm* form : Finds<SkinForm>()) form->Deselect();
    Select();
}

void SkinForm::Select() {
    Db().LastSelectedSkinName.SetValue(_attachedSkin->skinName);
    _showOnSelected->SetActive(true);
    // A duration of zero makes this a jump to the active alpha once the delay is over. The tween
    // is kept so that Deselect can cancel it.
    _selectFade = engine::DOFade(*_skinImage, _activeIconAlpha, 0.0f).SetDelay(kSelectFadeDelay).SetUpdate(true);
    // Without an installer the choice is still stored and shown.
    if (SkinInstaller* installer = _skinInstaller.Get()) installer->Install(*_attachedSkin);
}

void SkinForm::Deselect() {
    _showOnSelected->SetActive(false);
    // A selection's fade still waiting would bring the picture back to the active alpha under another selection.
    _selectFade.Kill();
    _skinImage->SetAlpha(_inactiveIconAlpha);
}

RANKFIRE_COMPONENT(SkinForm) {
    t.Field("_attachedSkin", &SkinForm::_attachedSkin)
        .Field("_clickArea", &SkinForm::_clickArea)
        .Field("_showOnSelected", &SkinForm::_showOnSelected)
        .Field("_locker", &SkinForm::_locker)
        .Field("_skinImage", &SkinForm::_skinImage)
        .Field("_lockedSkinImage", &SkinForm::_lockedSkinImage)
        .Field("_activeIconAlpha", &SkinForm::_activeIconAlpha)
        .Field("_inactiveIconAlpha", &SkinForm::_inactiveIconAlpha)
        .Field("_skinInstaller", &SkinForm::_skinInstaller);
}

}  // namespace game
