#pragma once
#include "game/ai/GeneralAISettings.h"
#include "game/frame/CoreSettings.h"
#include "game/frame/GameplaySettings.h"

namespace game {

// The settings assets most code reads, each loaded once.
struct SettingsFacade {
    static CoreSettings* CoreData() { return CoreSettings::Instance(); }
    static GameplaySettings* GameData() { return GameplaySettings::Instance(); }
    static GeneralAISettings* AIData() { return GeneralAISettings::Instance(); }
};

}  // namespace game
