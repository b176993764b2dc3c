#pragma once
#include <gtest/gtest.h>

#include "game/frame/FrameTestSupport.h"
#include "platform/MemorySaveStore.h"
#include "platform/Services.h"

namespace gametest {

// In-memory save store and stored settings, installed for one test and removed after it.
struct InstalledStores {
    InstalledStores() {
        platform::Services::InstallSaves(&saves);
        platform::Services::InstallSettings(&settings);
    }
    ~InstalledStores() {
        platform::Services::InstallSaves(nullptr);
        platform::Services::InstallSettings(nullptr);
    }
    InstalledStores(const InstalledStores&) = delete;
    InstalledStores& operator=(const InstalledStores&) = delete;

    platform::MemorySaveStore saves;
    platform::MemoryStoredSettings settings;
};

class StoreTest : public ::testing::Test {
protected:
    InstalledStores stores;
    platform::MemorySaveStore& saves = stores.saves;
    platform::MemoryStoredSettings& settings = stores.settings;
};

// A world with the lazy-lookup settings and the stores: what the services of a level scene need.
class SceneStoreTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddCoreSettings();
    }
    InstalledStores stores;
    platform::MemorySaveStore& saves = stores.saves;
    platform::MemoryStoredSettings& settings = stores.settings;
};

}  // namespace gametest
