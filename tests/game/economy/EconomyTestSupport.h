#pragma once
// A world with the stores, the lazy-lookup settings and a progression store holding the money: what the
// economy's components reach.
#include <string>

#include "engine/core/SceneObject.h"
#include "game/persistence/GameProgressionDatabase.h"
#include "game/persistence/PersistenceTestSupport.h"
#include "game/units/UnitTestSupport.h"

namespace gametest {

class EconomyTest : public UnitWorldTest {
protected:
    static constexpr float kStartMoney = 50.0f;

    void SetUp() override {
        UnitWorldTest::SetUp();
        settings.SetInt(game::GameProgressionDatabase::kMoneyKey, static_cast<int>(kStartMoney));
        db = &engine::SceneObject::Create("Services").AddComponent<game::GameProgressionDatabase>();
    }

    float Money() const { return db->Money.Value(); }
    int StoredMoney() { return settings.GetInt(game::GameProgressionDatabase::kMoneyKey); }

    InstalledStores stores;
    platform::MemorySaveStore& saves = stores.saves;
    platform::MemoryStoredSettings& settings = stores.settings;
    game::GameProgressionDatabase* db = nullptr;
};

}  // namespace gametest
