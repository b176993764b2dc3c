/*
 * Pays the level's reward once, by whichever route comes first: the delayed step of the claim
 * coroutine or the state machine's SceneLoading. Start finds the reward and subscribes to that
 * state; OnClick launches Claim, which plays the effects, waits, pays, waits again and then swaps
 * the claim panel for the skins form. Two flags guard different things: _isClaimed keeps a second
 * click from replaying the sequence, and _isRewarded keeps the two routes from both paying.
 */
#include "game/economy/ClaimRewardOnClick.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/economy/MoneySugar.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/CoreSettings.h"

namespace game {

namespace {
constexpr float kFadeDuration = 0.5f;     // seconds
constexpr float kGrowth = 0.3f;           // added to the panel's scale on every axis
constexpr double kRewardDelay = 0.3;      // seconds from the click to the money

void SwitchOn(const engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(true);
}
}  // namespace

void ClaimRewardOnClick::Start() {
    _levelReward = &engine::Required(engine::World::Current().FindObjectOfType<LevelReward>());
    engine::Required(CommonLazyFacade::StateMachine()).On<SceneLoading>([this] { AddRewardToMoney(); }, nullptr, this);
}

void ClaimRewardOnClick::OnClick() { engine::TaskScheduler::Run(Claim()); }

engine::Task ClaimRewardOnClick::Claim() {
    if (_isClaimed) co_return;
    // Taken before anything changes: a panel without them fails with nothing half-done, and the scene's
    // loading still pays the reward.
    engine::TextLabel& popupLabel = *_popupLabel;
    engine::SceneObject& body = *_body;
    LevelReward& levelReward = *_levelReward;
    _isClaimed = true;
    SwitchOn(_rewardEffect);
    SwitchOn(_rawImage);
    SwitchOn(_popup);
    // Reward() keeps its first result above 0, random part included, so the figure shown here is
    // the one AddRewardToMoney pays after the delay.
    popupLabel.SetText(engine::Format("+{0}", levelReward.Reward()));
    FadeOut(body);
    if (_pickWithAnimation) {
        engine::Transform& panel = body.GetTransform();
        // A panel at scale 1 grows to 1.3 on each axis, in the same half second as the fade.
        engine::DOScale(panel, panel.LocalScale() + engine::Vector3::one() * kGrowth, kFadeDuration);
    }

    // The button can be destroyed while the coroutine is suspended, so this reference is tested
    // after each wait, before any member is touched again.
    const engine::Ref<ClaimRewardOnClick> self(this);
    co_await engine::Seconds{kRewardDelay};
    if (!self) co_return;
    // Does nothing if the scene began loading during the wait and the reward was paid there.
    AddRewardToMoney();
    co_await engine::Seconds{CoreSettings::Require().loadNextSceneDelayForClaimButton};
    if (!self) co_return;
    SwitchOn(_skinsForm);
    engine::SceneObject* parent = GetSceneObject().GetParent();
    // A button with fewer than two ancestors closes nothing.
    if (engine::SceneObject* claimPanel = parent != nullptr ? parent->GetParent() : nullptr) claimPanel->SetActive(false);
}

void ClaimRewardOnClick::FadeOut(engine::SceneObject& body) const {
    std::vector<engine::Graphic*> graphics;
    body.GetComponentsInChildren(graphics);
    for (engine::Graphic* graphic : graphics) {
        if (_pickWithAnimation)
            engine::DOFade(*graphic, 0.0f, kFadeDuration);
        else
            graphic->SetAlpha(0.0f);
    }
}

void ClaimRewardOnClick::AddRewardToMoney() {
    if (_isRewarded) return;
    // Set before the money changes, so a call arriving from within the payment returns at the test
    // above.
    _isRewarded = true;
    const float money = MoneySugar::Add(_levelReward->Reward());
    engine::Required(CommonLazyFacade::Db()).SaveMoney(money);
    engine::Log::Info(engine::Format("Money: {0}", money));
}

RANKFIRE_COMPONENT(ClaimRewardOnClick) {
    t.Base<ButtonListener>()
        .Field("_body", &ClaimRewardOnClick::_body)
        .Field("_rewardEffect", &ClaimRewardOnClick::_rewardEffect)
        .Field("_pickWithAnimation", &ClaimRewardOnClick::_pickWithAnimation)
        .Field("_popupLabel", &ClaimRewardOnClick::_popupLabel)
        .Field("_popup", &ClaimRewardOnClick::_popup)
        .Field("_rawImage", &ClaimRewardOnClick::_rawImage)
        .Field("_skinsForm", &ClaimRewardOnClick::_skinsForm);
}

}  // namespace game
