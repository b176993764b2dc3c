#include "game/skins/SkinInstaller.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/GameplaySettings.h"
#include "game/skins/SkinType.h"
#include "game/units/UnitAnimator.h"
#include "game/weapons/UnitSetWeaponOnStart.h"

namespace game {

namespace {

const SkinType* SkinNamed(const std::vector<engine::Ref<SkinType>>& skins, const std::string& name) {
    for (const engine::Ref<SkinType>& skin : skins)
        if (skin && skin->skinName == name) return skin.Get();
    return nullptr;
}

}  // namespace

void SkinInstaller::Start() {
    const std::vector<engine::Ref<SkinType>>& skins = GameplaySettings::Require().skins;
    const std::string selected = engine::Required(CommonLazyFacade::Db()).LastSelectedSkinName.Value();
    if (const SkinType* skin = SkinNamed(skins, selected)) {
        Install(*skin);
        return;
    }
    if (skins.empty() || !skins.front()) {
        engine::Log::Error("GameplaySettings.skins has no first skin: the player keeps the model it has");
        return;
    }
    // The stored name stays: a later list that has the skin again gives the player back their choice.
    const SkinType& first = *skins.front();
    engine::Log::Warning("the selected skin \"" + selected + "\" is not in GameplaySettings.skins; installing \"" +
                         first.skinName + "\"");
    Install(first);
}

void SkinInstaller::Install(const SkinType& skinType) {
    // Everything the install needs is checked before the installed model goes.
    const engine::SceneObject& prototype = skinType.playerModelPrefab.RequirePrototype("player model");
    if (prototype.GetComponentInChildren<engine::Animator>(true) == nullptr)
        throw engine::Failure("the player model template \"" + skinType.playerModelPrefab.name + "\" of the skin \"" +
                              skinType.skinName + "\" has no Animator");
    UnitAnimator& unitAnimator = engine::Required(ParentGet<UnitAnimator>(), "the UnitAnimator above " + GetName());
    engine::Required(weaponContainer.Get(), "SkinInstaller.weaponContainer on " + GetName());

    RemoveInstalledModel();
    engine::SceneObject& model = engine::content::Instantiate(*skinType.playerModelPrefab.Get(), &GetSceneObject());
    _lastSkinModel = &model;

    if (RigidbodiesContainer* ragdoll = rigidbodiesContainer.Get()) {
        std::vector<engine::Rigidbody*> found = model.GetComponentsInChildren<engine::Rigidbody>(true);
        ragdoll->SetRigidbodies(std::vector<engine::Ref<engine::Rigidbody>>(found.begin(), found.end()));
        ragdoll->EnableKinematic();
        ragdoll->DisableGravity();
    }

    engine::Animator* animator = model.GetComponentInChildren<engine::Animator>(true);
    unitAnimator.AnimatorComponent = animator;
    HandsInverseKinematicHolder* holder = ChildrenGet<HandsInverseKinematicHolder>();
    if (holder == nullptr) {
        engine::Log::Error("no HandsInverseKinematicHolder under " + GetName() + " with the skin \"" +
                           skinType.skinName + "\": the hands stay off the weapon");
    } else if (holder->animator.Get() != animator) {
        holder->animator = animator;
        // Its inverse-kinematics pass is bound when it is enabled: bound again to the new animator.
        if (holder->IsEnabled()) {
            holder->SetEnabled(false);
            holder->SetEnabled(true);
        }
    }
    // The mounts of the new model at once as well: a weapon handed over before the delayed steps (the unit's
    // first one, a frame after it appears) goes into the new model's hands instead of hanging in the world.
    weaponContainer->Init();
    ScheduleWeaponAndHands(holder);
}

void SkinInstaller::RemoveInstalledModel() {
    engine::SceneObject* old = _lastSkinModel.Get();
    if (old == nullptr) return;
    // Off at once, so that no lookup finds its parts in the frame before it is destroyed.
    old->SetActive(false);
    engine::World::Current().Destroy(old);
    _lastSkinModel.Reset();
}

void SkinInstaller::ScheduleWeaponAndHands(HandsInverseKinematicHolder* holder) {
    for (const engine::Tween& step : _pendingSteps) step.Kill();
    const engine::Ref<SkinInstaller> self(this);
    const engine::Ref<HandsInverseKinematicHolder> hands(holder);
    _pendingSteps[0] = engine::DelayedCall(kWeaponMountsDelay, [self] {
        if (self && self->weaponContainer) self->weaponContainer->Init();
    });
    _pendingSteps[1] = engine::DelayedCall(kWeaponDelay, [self] {
        const engine::SceneObject* parent = self ? self->GetSceneObject().GetParent() : nullptr;
        if (parent == nullptr) return;
        if (UnitSetWeaponOnStart* firstWeapon = parent->GetComponentInChildren<UnitSetWeaponOnStart>())
            firstWeapon->SetWeapon();
    });
    _pendingSteps[2] = engine::DelayedCall(kHandsDelay, [self, hands] {
        if (!self || !hands || !self->weaponContainer) return;
        if (const Weapon* weapon = self->weaponContainer->GetWeapon())
            hands->SetTargets(weapon->weaponSettings.leftHandAnchor.Get(),
                              weapon->weaponSettings.rightHandAnchor.Get());
    });
}

RANKFIRE_COMPONENT(SkinInstaller) {
    t.Field("rigidbodiesContainer", &SkinInstaller::rigidbodiesContainer)
        .Field("weaponContainer", &SkinInstaller::weaponContainer)
        .Field("_lastSkinModel", &SkinInstaller::_lastSkinModel);
}

}  // namespace game
