/*
 * Turns unit events into sounds played through the unit's audio component. Spawn and respawn share
 * one clip, while death and damage draw theirs from a list through AnyOf. Bindings are made in
 * OnEnable and reset in OnDisable, so a disabled component stays silent.
 */
#include "game/units/presentation/UnitSounds.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"

namespace game {

namespace {

engine::AudioClip* AnyOf(const std::vector<engine::Ref<engine::AudioClip>>& clips) {
    // An empty list gives nullptr, which the callers hand on to Play unchanged.
    if (clips.empty()) return nullptr;
    // A single clip needs no draw: the game's shared generator is left to the game.
    if (clips.size() == 1) return clips.front().Get();
    // The drawn index must stay below the size, since operator[] checks no bounds.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].Get();
}

}  // namespace

void UnitSpawnSound::OnEnable() {
    UnitRespawn& respawn = *unitRespawn;
    _onSpawned.Bind(respawn, respawn.OnUnitSpawned, this, [this] { unitAudio->Play(spawnSound.Get()); });
    // A respawn raises its own event, so a binding to OnUnitSpawned alone would leave it without a
    // sound.
    _onRespawned.Bind(respawn, respawn.OnUnitRespawned, this, [this] { unitAudio->Play(spawnSound.Get()); });
}

void UnitSpawnSound::OnDisable() {
    _onSpawned.Reset();
    _onRespawned.Reset();
}

void UnitDeathSound::OnEnable() {
    _onDeath.Bind(*unitDeath, unitDeath->OnDeath, this, [this] { unitAudio->Play(AnyOf(deathSound)); });
}

void UnitApplyDamageSound::OnEnable() {
    _onDamage.Bind(*unitDamageable, unitDamageable->OnDamageApplied, this, [this](int32_t) {
        // With a chance of 0.25, a draw of 0.1 plays and a draw of 0.6 stays silent. When the flag
        // is off, the test short-circuits: no number is drawn here and the hit goes on to Play.
        if (isChanceNotToPlay && !(engine::Random::Value() < chance)) return;
        unitAudio->Play(AnyOf(damageSound));
    });
}

RANKFIRE_COMPONENT(UnitSpawnSound) {
    t.Field("unitRespawn", &UnitSpawnSound::unitRespawn)
        .Field("unitAudio", &UnitSpawnSound::unitAudio)
        .Field("spawnSound", &UnitSpawnSound::spawnSound);
}
RANKFIRE_COMPONENT(UnitDeathSound) {
    t.Field("unitDeath", &UnitDeathSound::unitDeath)
        .Field("unitAudio", &UnitDeathSound::unitAudio)
        .Field("deathSound", &UnitDeathSound::deathSound);
}
RANKFIRE_COMPONENT(UnitApplyDamageSound) {
    t.Field("unitDamageable", &UnitApplyDamageSound::unitDamageable)
        .Field("unitAudio", &UnitApplyDamageSound::unitAudio)
        .Field("damageSound", &UnitApplyDamageSound::damageSound)
        .Field("isChanceNotToPlay", &UnitApplyDamageSound::isChanceNotToPlay)
        .Field("chance", &UnitApplyDamageSound::chance);
}
RANKFIRE_COMPONENT(UnitGameFinishSound) {
    t.Field("unitAudio", &UnitGameFinishSound::unitAudio)
        .Field("winSound", &UnitGameFinishSound::winSound)
        .Field("loseSound", &UnitGameFinishSound::loseSound);
}

}  // namespace game
