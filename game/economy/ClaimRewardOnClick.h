#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/LevelReward.h"
#include "game/ui/ButtonListener.h"

namespace game {

// The finish window's claim button: the first click shows the reward in a "+" pop-up, fades the reward panel,
// adds the reward to the money, then opens the skins window and closes the claim panel (the button's
// grandparent). A scene left without a claim still pays the reward as it starts loading; either way it is paid
// once.
class ClaimRewardOnClick : public ButtonListener {
public:
    // The reward panel that fades out (and grows, with _pickWithAnimation).
    engine::Ref<engine::SceneObject> _body;
    engine::Ref<engine::SceneObject> _rewardEffect;  // may be absent
    bool _pickWithAnimation = false;
    engine::Ref<engine::TextLabel> _popupLabel;
    engine::Ref<engine::SceneObject> _popup;      // may be absent
    engine::Ref<engine::SceneObject> _rawImage;   // may be absent
    engine::Ref<engine::SceneObject> _skinsForm;  // may be absent

    // The reward was added to the money.
    bool IsRewarded() const { return _isRewarded; }
    // The claim has started.
    bool IsClaimed() const { return _isClaimed; }

    // Finds the scene's LevelReward (a NullReferenceError without one) and pays the reward when the scene
    // starts loading.
    void Start() override;
    void OnClick() override;
    // Once per scene: money += the reward, stored at once.
    void AddRewardToMoney();

private:
    engine::Task Claim();
    void FadeOut(engine::SceneObject& body) const;

    engine::Ref<LevelReward> _levelReward;
    bool _isRewarded = false;
    bool _isClaimed = false;
};

}  // namespace game
