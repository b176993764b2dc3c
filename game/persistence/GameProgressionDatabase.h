#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/frame/ILazy.h"
#include "game/persistence/DataContainer.h"
#include "game/persistence/TrackableValue.h"
#include "platform/SaveStore.h"

namespace game {

// The player's progress in one level scene: every field reads the stores again, so each scene's database
// starts from what the previous one left there. Counters advance on a win; money is stored on every change
// while enabled, and at quit.
class GameProgressionDatabase : public GameStateMachineUser, public ILazy {
public:
    static constexpr const char* kReloadsKey = "ReloadsCount";
    static constexpr const char* kCompletedLevelsPerSessionKey = "CompletedLevelsPerSession";
    static constexpr const char* kPassedLevelsKey = "PassedLevels";
    static constexpr const char* kLastSceneNumberKey = "LastSceneNumber";
    static constexpr const char* kLastSelectedSkinNameKey = "LastSelectableSkinName";
    static constexpr const char* kSkinsTableKey = "SkinsTable";
    // In the stored settings, not the save store.
    static constexpr const char* kMoneyKey = "Money";
    static constexpr const char* kDefaultSkin = "guy";
    static constexpr int32_t kFirstSceneNumber = 1;
    static constexpr int32_t kStartMoney = 500;

    GameProgressionDatabase();

    DataContainer<int32_t> Reloads{kReloadsKey, 0, true, true};
    DataContainer<int32_t> CompletedLevelsPerSession{kCompletedLevelsPerSessionKey, 0, true, true};
    DataContainer<int32_t> PassedLevels{kPassedLevelsKey, 0, true, true};
    // Loaded from the stored settings on its first read.
    TrackableValue<float> Money;
    // The number of the level scene last played: written by each level scene's database when it starts.
    DataContainer<int32_t> LastSceneNumber{kLastSceneNumberKey, kFirstSceneNumber, true, true};
    DataContainer<std::string> LastSelectedSkinName{kLastSelectedSkinNameKey, kDefaultSkin, true, true};

    // In a level scene, remembers the scene's number, so that a restart continues there.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnGameWin() override;

    // Money += amount (stored while enabled, as every change of money).
    void AddMoney(float amount);
    // Stores the amount, rounded half to even, as the integer money of the stored settings.
    void SaveMoney(float val);

    bool IsSkinUnlocked(const std::string& skinName);
    void SetSkinUnlocked(const std::string& skinName);

    // On the scene's database (found or created): the session's level count starts over.
    static void ResetLevelsPerSession();
    // Writes the values of a new player to the stores.
    static void Clear();

private:
    void LoadSkinTable();

    std::optional<platform::BoolMap> _skinDiscoverTable;
    engine::EventToken _moneySaving = 0;
};

}  // namespace game
