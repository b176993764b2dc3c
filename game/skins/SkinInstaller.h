#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/frame/SmartScript.h"
#include "game/units/RigidbodiesContainer.h"
#include "game/units/presentation/HandsInverseKinematicHolder.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

class SkinType;

// Puts the selected skin's model on the player: under its own object, which stays the unit's turning model root.
// A skin's model carries the animator, the hands and the weapon mounts, so that the held weapon walks, strikes,
// flashes and falls with the body. The weapon and the hands follow in real time, so that a skin changed while the
// game is paused still completes.
class SkinInstaller : public SmartScript {
public:
    static constexpr float kWeaponMountsDelay = 0.05f;  // seconds of real time
    static constexpr float kWeaponDelay = 0.1f;
    static constexpr float kHandsDelay = 0.15f;

    engine::Ref<RigidbodiesContainer> rigidbodiesContainer;  // may be absent: a model without a ragdoll
    engine::Ref<WeaponContainer> weaponContainer;
    engine::Ref<engine::SceneObject> _lastSkinModel;

    // The skin last selected. When the stored name is in no skin of the settings (the list changed since), the
    // first skin of the list goes on with a warning naming the stored name, so that the player is never without
    // a model; an empty list is an error and leaves the model as it is.
    void Start() override;

    // Replaces the installed model with the skin's; a skin without a model template fails before anything changes.
    void Install(const SkinType& skinType);

    engine::SceneObject* InstalledModel() const { return _lastSkinModel.Get(); }

private:
    void RemoveInstalledModel();
    void ScheduleWeaponAndHands(HandsInverseKinematicHolder* holder);

    // The delayed steps of the last install; a newer install makes them moot.
    std::array<engine::Tween, 3> _pendingSteps;
};

}  // namespace game
