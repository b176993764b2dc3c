#pragma once
#include "engine/content/Template.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/math/Quaternion.h"
#include "game/frame/TarnCache.h"
#include "game/weapons/hits/IWeaponVisitor.h"

namespace game {

// The marks weapons leave on scene items.
class ItemDecalPreset : public engine::Asset {
public:
    engine::content::TemplateRef meleeDecalPrefab;
    engine::content::TemplateRef firearmsDecalPrefab;
    engine::content::TemplateRef projectileDecalPrefab;
};

// A scene item weapons can mark or set burning; burning is for show and deals no damage.
class ItemHitBox : public TarnCache, public ITarnRun, public IWeaponVisitor {
public:
    engine::Ref<ItemDecalPreset> itemDecalPreset;
    engine::Ref<engine::ParticleEffect> burningEffect;
    float burningDuration = 3.0f;
    bool canBurn = true;

    void Run() override;
    void Visit(game::Unit& sender, WeaponMeleeOverlap& weapon) override;
    void Visit(game::Unit& sender, WeaponFirearmsQRay& weapon, const engine::RaycastHit& hit) override;
    // ArgumentOutOfRange "ProjectileType" for an unknown type.
    void Visit(const ProjectileVariant& projectile) override;
    void Visit(game::Unit& sender, WeaponFlamethrower& weapon) override;

    // A new burn restarts the full duration.
    void PerformBurning();
    bool InBurning() const { return _inBurning; }
    // Spawned from the pool, played, and handed back after `duration` seconds.
    static void SpawnDecal(const engine::content::TemplateRef& particle, engine::Vector3 position,
                           engine::Quaternion rotation, float duration);

private:
    float _burningTime = 0.0f;
    bool _inBurning = false;
};

// Replays its effect each time its object is enabled, so pooled effects play again when handed out.
class PlayParticleOnEnable : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Ref<engine::ParticleEffect> _particleSystem;
};

}  // namespace game
