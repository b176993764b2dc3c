#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/units/UnitManualSetup.h"
#include "game/units/UnitSettings.h"

namespace game {

// The root of a unit: its settings and the eight core components every other feature reaches it through.
class Unit : public engine::Component {
public:
    UnitSettings unitSettings;
    engine::Ref<engine::Transform> cachedTransform;  // the root's; movement uses it
    engine::Ref<engine::Transform> modelTransform;   // the visual model's; facing and aim use it

    engine::Ref<UnitRespawn> unitRespawn;
    engine::Ref<UnitHealth> unitHealth;
    engine::Ref<UnitAudio> unitAudio;
    engine::Ref<UnitDeath> unitDeath;
    engine::Ref<UnitAttack> unitAttack;
    engine::Ref<UnitMovable> unitMovable;
    engine::Ref<UnitAnimator> unitAnimator;
    engine::Ref<UnitDamageable> unitDamageable;

    // Once per life: wires the components from the manual setup and applies the settings.
    void InstallUnit();
    bool IsInstalled() const { return _installed; }

    virtual void OnInstall() {}

protected:
    Unit() = default;

private:
    bool _installed = false;
};

// Installs itself when its object is first active.
class UnitInstallable : public Unit {
public:
    void Awake() override { InstallUnit(); }

protected:
    UnitInstallable() = default;
};

class PlayerUnit final : public UnitInstallable {};
class EnemyUnit final : public UnitInstallable {};

}  // namespace game
