/*
 * Ties a scene's progress values to two stores: money goes to the stored settings as an integer,
 * the rest through the save store. Money is read lazily through StoredMoney and written back by
 * SaveMoney, which listens to Money.Changed between OnEnable and OnDisable. The skin table is
 * loaded when a skin is first asked about or unlocked, and saved whole on each unlock. Clear
 * writes to the stores alone, so a live database keeps the money and skin table it has already
 * loaded.
 */
#include "game/persistence/GameProgressionDatabase.h"

#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "engine/core/TypeName.h"
#include "engine/math/Mathf.h"
#include "game/frame/LazySugar.h"
#include "game/levels/Level.h"
#include "game/persistence/SaveStoreSugar.h"
#include "platform/Services.h"

namespace game {

namespace {
float StoredMoney() {
    return static_cast<float>(platform::Services::Settings().GetInt(GameProgressionDatabase::kMoneyKey, 0));
}
platform::BoolMap StartSkinTable() { return {{GameProgressionDatabase::kDefaultSkin, true}}; }
// A counter at the top stays there: wrapping round would send the player's progress backwards.
int32_t OneMore(int32_t count) { return count == std::numeric_limits<int32_t>::max() ? count : count + 1; }
}  // namespace

GameProgressionDatabase::GameProgressionDatabase() : Money(0.0f, &StoredMoney) {}

void GameProgressionDatabase::Start() {
    if (const Level* level = Find<Level>()) LastSceneNumber.SetValue(level->SceneNumber());
}

void GameProgressionDatabase::OnEnable() {
    _moneySaving = Money.Changed.Subscribe(this, &GameProgressionDatabase::SaveMoney);
}

void GameProgressionDatabase::OnDisable() {
    // Without this, each re-enabling would add one more SaveMoney subscription.
    Money.Changed.Unsubscribe(_moneySaving);
    _moneySaving = 0;
}

// Goes through Value(), so money that was never read is loaded first; otherwise the constructor's
// 0 would overwrite the stored amount.
void GameProgressionDatabase::OnApplicationQuit() { SaveMoney(Money.Value()); }

void GameProgressionDatabase::OnGameWin() {
    CompletedLevelsPerSession.SetValue(OneMore(CompletedLevelsPerSession.Value()));
    PassedLevels.SetValue(OneMore(PassedLevels.Value()));
}

// Works from the argument because Changed runs before the new amount is in place: Money.Value()
// would still give the old one here.
void GameProgressionDatabase::SaveMoney(float val) {
    platform::Services::Settings().SetInt(kMoneyKey, engine::Mathf::RoundToEvenInt(val));
}

void GameProgressionDatabase::LoadSkinTable() {
    _skinDiscoverTable = StartSkinTable();
    if (SaveStoreSugar::HasKey(kSkinsTableKey))
        _skinDiscoverTable = SaveStoreSugar::Load(kSkinsTableKey, *_skinDiscoverTable);
}

bool GameProgressionDatabase::IsSkinUnlocked(const std::string& skinName) {
    if (!_skinDiscoverTable || _skinDiscoverTable->empty()) LoadSkinTable();
    const auto it = _skinDiscoverTable->find(skinName);
    return it != _skinDiscoverTable->end() && it->second;
}

void GameProgressionDatabase::SetSkinUnlocked(const std::string& skinName) {
    if (!_skinDiscoverTable) LoadSkinTable();
    (*_skinDiscoverTable)[skinName] = true;
    // The save replaces the whole table, which is why the earlier unlocks had to be loaded before
    // this one was added.
    SaveStoreSugar::Save(kSkinsTableKey, *_skinDiscoverTable);
}

void GameProgressionDatabase::ResetLevelsPerSession() {
    engine::Required(LazySugar::FindLazy<GameProgressionDatabase>()).CompletedLevelsPerSession.SetValue(0);
}

void GameProgressionDatabase::Clear() {
    SaveStoreSugar::Save(kReloadsKey, 0);
    SaveStoreSugar::Save(kCompletedLevelsPerSessionKey, 0);
    SaveStoreSugar::Save(kPassedLevelsKey, 0);
    SaveStoreSugar::Save(kLastSceneNumberKey, kFirstSceneNumber);
    SaveStoreSugar::Save(kLastSelectedSkinNameKey, std::string(kDefaultSkin));
    SaveStoreSugar::Save(kSkinsTableKey, StartSkinTable());
    platform::Services::Settings().SetInt(kMoneyKey, kStartMoney);
}

// With 500 stored, AddMoney(25) reads 500 and announces 525, which SaveMoney stores while enabled.
// The read has to come first: an amount set before any read would be replaced by the stored one at
// the first Value().
void GameProgressionDatabase::AddMoney(float amount) { Money.SetValue(Money.Value() + amount); }

// Placed in every level scene; it has no designer-set fields. A test scene gives money with AddMoney.
RANKFIRE_COMPONENT(GameProgressionDatabase) { t.Method("AddMoney", &GameProgressionDatabase::AddMoney); }

}  // namespace game
