#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/units/UnitAudio.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitRespawn.h"

namespace game {

// Plays its clip when the unit is spawned or respawned.
class UnitSpawnSound : public engine::Component {
public:
    engine::Ref<UnitRespawn> unitRespawn;
    engine::Ref<UnitAudio> unitAudio;
    engine::Ref<engine::AudioClip> spawnSound;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription _onSpawned, _onRespawned;
};

// Plays one of its clips, at random, when the unit dies.
class UnitDeathSound : public engine::Component {
public:
    engine::Ref<UnitDeath> unitDeath;
    engine::Ref<UnitAudio> unitAudio;
    std::vector<engine::Ref<engine::AudioClip>> deathSound;

    void OnEnable() override;
    void OnDisable() override { _onDeath.Reset(); }

private:
    engine::Subscription _onDeath;
};

// Plays one of its clips, at random, when the unit is hit; with isChanceNotToPlay only at the given chance.
class UnitApplyDamageSound : public engine::Component {
public:
    engine::Ref<UnitDamageable> unitDamageable;
    engine::Ref<UnitAudio> unitAudio;
    std::vector<engine::Ref<engine::AudioClip>> damageSound;
    bool isChanceNotToPlay = false;
    float chance = 0.5f;

    void OnEnable() override;
    void OnDisable() override { _onDamage.Reset(); }

private:
    engine::Subscription _onDamage;
};

// Plays the stinger of the level's end on the unit: one clip for a win, another for a loss.
class UnitGameFinishSound : public GameStateMachineUser {
public:
    engine::Ref<UnitAudio> unitAudio;
    engine::Ref<engine::AudioClip> winSound;
    engine::Ref<engine::AudioClip> loseSound;

    void OnGameWin() override { unitAudio->Play(winSound.Get()); }
    void OnGameLose() override { unitAudio->Play(loseSound.Get()); }
};

}  // namespace game
