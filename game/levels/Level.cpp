/*
 * Picks the scene number to play next from the count of passed levels. GetNextLevelIndex walks the
 * locations in order, and its -1 sends GetNextSceneNumber on to the looping rules. Nothing is
 * stored, so the answer changes only with the progress and settings read on the call.
 */
#include "game/levels/Level.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "engine/math/Mathf.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/CoreSettings.h"
#include "game/frame/GameplaySettings.h"
#include "game/persistence/QMath.h"

namespace game {

namespace {
// A location's number is returned as its scene number, so the location scenes must be numbered 1
// to 3.
constexpr int kLocationCount = 3;

// Toward zero, saturating: a loop range is written as floats.
int Truncate(float v) { return v < 0.0f ? engine::Mathf::CeilToInt(v) : engine::Mathf::FloorToInt(v); }
}  // namespace

int Level::GetNextLevelIndex() const {
    const int64_t passed = engine::Required(CommonLazyFacade::Db()).PassedLevels.Value();
    // 64 bits: three times a large level count must not overflow.
    const int64_t perLocation = GameplaySettings::Require().levelsCountToSwitchLocation;
    // With 5 levels per location, 4 passed gives 1, 5 gives 2, 14 gives 3, and 15 falls through to
    // -1.
    for (int location = 1; location <= kLocationCount; ++location)
        if (passed < perLocation * location) return location;
    return -1;
}

int Level::GetNextSceneNumber() const {
    const int location = GetNextLevelIndex();
    if (location != -1) return location;
    const CoreSettings& settings = CoreSettings::Require();
    if (!settings.scenesLooped) return _sceneNumber;
    return QMath::RandomInt(Truncate(settings.loopRangeLevel.x), Truncate(settings.loopRangeLevel.y));
}

RANKFIRE_COMPONENT(Level) { t.Field("_sceneNumber", &Level::_sceneNumber); }

}  // namespace game
