#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/frame/TarnCacheEntry.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitAudio.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovable.h"
#include "game/units/UnitRespawn.h"
#include "game/frame/FrameTestSupport.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"

namespace gametest {

// A movement slot that never moves: units whose movement is not under test.
class StillMovable final : public game::UnitMovable {};

// The parts of one unit, wired the way a template wires them.
struct UnitParts {
    engine::SceneObject* root = nullptr;
    game::Unit* unit = nullptr;
    game::UnitManualSetup* setup = nullptr;
    game::UnitHealth* health = nullptr;
    game::UnitDamageable* damageable = nullptr;
    game::UnitAttack* attack = nullptr;
    game::UnitDeath* death = nullptr;
    game::UnitAnimator* animator = nullptr;
    engine::Animator* engineAnimator = nullptr;
    game::UnitRespawn* respawn = nullptr;
    game::UnitMovable* movable = nullptr;
    engine::SceneObject* model = nullptr;
};

// Every core component on the root (a model child under it), the settings given, and the root left inactive
// so that a test can add more before the unit installs on SetActive(true).
template <typename UnitKind, typename DeathKind = game::UnitDeathEmpty, typename DamageableKind = game::UnitDamageable,
          typename AttackKind = game::UnitNoAttack, typename MovableKind = StillMovable>
UnitParts BuildUnit(const std::string& name, int health, int damage = 1, float speed = 5.0f, bool placed = true) {
    UnitParts p;
    p.root = &engine::SceneObject::Create(name);
    p.root->SetActive(false);
    p.model = &engine::SceneObject::Create(name + " model", p.root);
    p.engineAnimator = &p.model->AddComponent<engine::Animator>();
    p.setup = &p.root->AddComponent<game::UnitManualSetup>();
    p.health = &p.root->AddComponent<game::UnitHealth>();
    p.damageable = &p.root->AddComponent<DamageableKind>();
    p.attack = &p.root->AddComponent<AttackKind>();
    auto& audio = p.root->AddComponent<game::UnitAudio>();
    p.death = &p.root->AddComponent<DeathKind>();
    p.animator = &p.root->AddComponent<game::UnitAnimator>();
    p.animator->AnimatorComponent = p.engineAnimator;
    p.respawn = &p.root->AddComponent<game::UnitDefaultRespawn>();
    p.movable = &p.root->AddComponent<MovableKind>();
    p.setup->modelTransform = &p.model->GetTransform();
    p.setup->unitHealth = p.health;
    p.setup->unitDamageable = p.damageable;
    p.setup->unitAttack = p.attack;
    p.setup->unitAudio = &audio;
    p.setup->unitDeath = p.death;
    p.setup->unitAnimator = p.animator;
    p.setup->unitRespawn = p.respawn;
    p.setup->unitMovable = p.movable;
    UnitKind& unit = p.root->AddComponent<UnitKind>();
    unit.unitSettings.health = health;
    unit.unitSettings.damage = damage;
    unit.unitSettings.speed = speed;
    unit.unitSettings.unitManualSetup = p.setup;
    unit.unitSettings.unitWasAlreadyOnScene = placed;
    p.unit = &unit;
    return p;
}

// Worlds with the dispatcher's entry and the settings every unit reads.
class UnitWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddCoreSettings();
        engine::SceneObject::Create("entry").AddComponent<game::TarnCacheEntry>();
    }
};

// A unit world whose haptics are recorded, for tests of what a player feels.
class HapticsUnitWorldTest : public UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        platform::Services::InstallHaptics(&haptics);
    }
    void TearDown() override {
        platform::Services::InstallHaptics(nullptr);
        UnitWorldTest::TearDown();
    }
    platform::RecordingHaptics haptics;
};

}  // namespace gametest
