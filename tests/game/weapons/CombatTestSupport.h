#pragma once
#include <memory>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/GameplaySettings.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/units/UnitTestSupport.h"
#include "game/weapons/QRay.h"
#include "game/weapons/QRayContainer.h"
#include "game/weapons/UnitWeaponAttack.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponAmmunition.h"
#include "game/weapons/WeaponAnimator.h"
#include "game/weapons/WeaponAudio.h"
#include "game/weapons/WeaponContainer.h"
#include "game/weapons/WeaponMarks.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "game/weapons/hits/UnitHitBoxWeaponVisitor.h"

namespace gametest {

constexpr int kUnitsLayer = 8;
constexpr uint32_t kUnitsMask = 1u << kUnitsLayer;

// One armed unit: the unit's parts, its mounts, its scanners and its container.
struct ArmedUnit {
    UnitParts parts;
    game::WeaponContainer* container = nullptr;
    game::QRayContainer* scanners = nullptr;
    engine::Transform* oneHand = nullptr;
    engine::Transform* twoHands = nullptr;
    game::UnitWeaponAttack* driver() const { return static_cast<game::UnitWeaponAttack*>(parts.attack); }
};

// A physics world with the units layer in the settings, a running match, and builders for armed units,
// targets and weapons.
class CombatTest : public UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        world->Extension<engine::PhysicsWorld>();
        auto settings = std::make_unique<game::GameplaySettings>();
        settings->SetName("GameplaySettings");
        settings->unitsLayer = kUnitsMask;
        engine::Resources::Add(std::move(settings));
        game::GameplaySettings::HashInstance();
        machine = &engine::SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
        machine->Push<game::RunningState>();
        decals.SetName("decals");
    }

    // An inactive unit facing +Z at `position`, with a weapon driver, a scanner on its model and a body hit box.
    template <typename UnitKind>
    ArmedUnit Armed(const std::string& name, engine::Vector3 position, int health = 100, float scanDistance = 20.0f) {
        ArmedUnit a;
        a.parts = BuildUnit<UnitKind, game::UnitDeathEmpty, game::UnitDamageable, game::UnitWeaponAttack>(name, health);
        a.parts.root->GetTransform().SetPosition(position);
        a.parts.root->AddComponent<game::TarnCacheInstallMachine>();
        engine::SceneObject& hands = engine::SceneObject::Create(name + " hands", a.parts.model);
        hands.AddComponent<game::WeaponModelMark>();
        engine::SceneObject& hand = engine::SceneObject::Create(name + " hand", a.parts.model);
        hand.AddComponent<game::WeaponHandPointMark>();
        a.twoHands = &hands.GetTransform();
        a.oneHand = &hand.GetTransform();
        engine::SceneObject& holder = engine::SceneObject::Create(name + " weapons", a.parts.root);
        a.container = &holder.AddComponent<game::WeaponContainer>();
        a.container->ownerUnit = a.parts.unit;
        a.driver()->weaponContainer = a.container;
        a.driver()->checkForAttackDelay = 0.0f;
        // Scanners at chest height, so that they pass over the floor and meet the other units' bodies.
        engine::SceneObject& eye = engine::SceneObject::Create(name + " scanner", a.parts.model);
        eye.GetTransform().SetLocalPosition({0, 1.0f, 0});
        game::QRay& ray = eye.AddComponent<game::QRay>();
        ray._distance = scanDistance;
        eye.AddComponent<game::TarnCacheInstallMachine>();
        a.scanners = &a.parts.root->AddComponent<game::QRayContainer>();
        a.scanners->qRays = {&ray};
        HitBox(a.parts);
        return a;
    }

    // A body collider on the units layer that weapons can visit.
    game::UnitHitBoxWeaponVisitor& HitBox(const UnitParts& p, engine::Vector3 localPosition = {0, 1.0f, 0}) {
        engine::SceneObject& body = engine::SceneObject::Create(p.root->GetName() + " body", p.root);
        body.SetLayer(kUnitsLayer);
        body.GetTransform().SetLocalPosition(localPosition);
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.size = {0.8f, 1.8f, 0.8f};
        auto& visitor = body.AddComponent<game::UnitHitBoxWeaponVisitor>();
        visitor.unit = p.unit;
        visitor.hitBox = &box;
        visitor.decalPreset = &decals;
        return visitor;
    }

    // An installed weapon of attack kind Attack, not yet held by anyone.
    template <typename Attack>
    Attack& MakeWeapon(game::WeaponPreset& preset, const std::string& name = "weapon") {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.SetActive(false);
        auto& weapon = o.AddComponent<game::Weapon>();
        auto& setup = o.AddComponent<game::WeaponManualSetup>();
        Attack& attack = o.AddComponent<Attack>();
        setup.weaponAttack = &attack;
        setup.weaponAmmunition = &o.AddComponent<game::WeaponAmmunition>();
        setup.weaponAudio = &o.AddComponent<game::WeaponAudio>();
        setup.weaponAnimator = &o.AddComponent<game::WeaponAnimator>();
        weapon.weaponSettings.weaponPreset = &preset;
        weapon.weaponSettings.weaponManualSetup = &setup;
        o.SetActive(true);
        return attack;
    }

    static game::Weapon& WeaponOf(const game::WeaponAttack& attack) { return *attack.GetWeapon(); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { Step(static_cast<int>(s / dt + 0.5f), dt); }

    game::GameStateMachine* machine = nullptr;
    game::UnitDecalPreset decals;  // no decal templates: hits leave no marks unless a test adds one
};

// A template made in code: an inactive prototype object, as content would build it.
struct CodeTemplate {
    engine::content::Template asset;
    engine::content::TemplateRef ref;

    explicit CodeTemplate(engine::SceneObject& prototype) {
        prototype.SetActive(false);
        asset.SetName(prototype.GetName());
        asset.prototype = &prototype;
        ref.ref = &asset;
        ref.name = prototype.GetName();
    }
};

}  // namespace gametest
