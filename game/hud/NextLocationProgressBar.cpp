/*
 * Draws the progress through a location from the stored count of passed levels and the next
 * location given by the scene's Level. Start gathers both, and Draw sets the icon, turns the count
 * into a slot and styles the points up to that slot.
 */
#include "game/hud/NextLocationProgressBar.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/GameplaySettings.h"
#include "game/levels/Level.h"

namespace game {

void NextLocationProgressBar::Start() {
    const int passed = engine::Required(CommonLazyFacade::Db()).PassedLevels.Value();
    engine::Log::Info("PassedLevel " + std::to_string(passed));
    const Level* level = engine::World::Current().FindObjectOfType<Level>();
    if (level == nullptr)
        throw engine::NullReferenceError("NextLocationProgressBar on \"" + GetName() + "\" found no Level in the scene.");
    Draw(passed, level->GetNextLevelIndex());
}

// Slots count from 1 and start over in each location. With 5 levels per location, 3 passed gives
// slot 4; 4 passed gives 5 % 5 = 0, which stands for the last slot, 5; 5 passed gives slot 1.
int NextLocationProgressBar::CurrentSlot(int passedLevels, int levelsPerLocation) {
    // A remainder by zero is undefined, so here the levels count on as one endless location.
    if (levelsPerLocation == 0) return passedLevels + 1;
    const int slot = (passedLevels + 1) % levelsPerLocation;
    return slot == 0 ? levelsPerLocation : slot;
}

void NextLocationProgressBar::Draw(int passedLevels, int nextLocation) {
    if (engine::Image* icon = _nextLocationImage.Get()) {
        icon->GetSceneObject().SetActive(nextLocation != -1);
        if (nextLocation != -1) {
            const auto& icons = GameplaySettings::Require().locationIcons;
            if (nextLocation > static_cast<int>(icons.size()))
                throw engine::Failure("GameplaySettings.locationIcons has " + std::to_string(icons.size()) +
                                      " icons; location " + std::to_string(nextLocation) + " needs one");
            // Locations count from 1 and the icons from 0, so location 2 takes icons[1].
            icon->sprite = icons[nextLocation - 1];
        }
    }
    const int slot = CurrentSlot(passedLevels, GameplaySettings::Require().levelsCountToSwitchLocation);
    engine::Log::Info(std::to_string(slot));
    for (int k = 0; k < static_cast<int>(_points.size()); ++k) {
        LocationIndicatorPoint* point = _points[k].Get();
        if (point == nullptr) continue;
        // k counts from 0 and slots from 1: for slot 3, points 0 and 1 are filled and point 2
        // becomes the current one.
        if (k + 2 <= slot) point->Fill();
        if (k == slot - 1) point->DisplayAsCurrentLevelIndicator(passedLevels + 1);
    }
}

RANKFIRE_COMPONENT(NextLocationProgressBar) {
    t.Field("_nextLocationImage", &NextLocationProgressBar::_nextLocationImage)
        .Field("_points", &NextLocationProgressBar::_points);
}

}  // namespace game
