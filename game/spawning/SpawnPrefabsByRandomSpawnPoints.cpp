/*
 * Scatters templates over the spawner's children. Each spawn gathers the points, draws a count
 * from the settings by the number of passed levels, then places objects one at a time, taking each
 * used point off the list. It is set off from Start or, with _spawnOnlyOnRunningState, a short
 * delay after the game starts running. Copies become children of the spawner as well, so _spawned
 * remembers them to keep them out of the next gathering.
 */
#include "game/spawning/SpawnPrefabsByRandomSpawnPoints.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/tween/Tweens.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/facades/SettingsFacade.h"
#include "game/persistence/QMath.h"

namespace game {

namespace {
// A random index of a list of n entries: both ends come half as often as the inner ones.
std::size_t RandomIndex(std::size_t n) { return static_cast<std::size_t>(QMath::RandomInt(0, static_cast<int>(n) - 1)); }

// Cuts towards zero: 2.9 becomes 2 and -2.9 becomes -2.
int Truncate(float v) { return static_cast<int>(std::trunc(v)); }
}  // namespace

void SpawnPrefabsByRandomSpawnPoints::Start() {
    if (!_spawnOnlyOnRunningState) Spawn();
}

void SpawnPrefabsByRandomSpawnPoints::OnGameRun() {
    if (!_spawnOnlyOnRunningState) return;
    engine::Ref<SpawnPrefabsByRandomSpawnPoints> self(this);
    engine::DelayedCall(kRunningSpawnDelay, [self] {
        // The spawner may have gone with its scene before the call fell due.
        if (SpawnPrefabsByRandomSpawnPoints* live = self.Get()) live->Spawn();
    });
}

int SpawnPrefabsByRandomSpawnPoints::SpawnCount(const std::vector<engine::Vector2>& enemyCountPerLevel,
                                                int passedLevels) {
    if (enemyCountPerLevel.empty())
        throw engine::Failure("GameplaySettings.enemyCountPerLevel is empty: no enemy count for any level.");
    const int last = static_cast<int>(enemyCountPerLevel.size()) - 1;
    // With three ranges, 7 passed levels are clamped to index 2 and a negative number to index 0.
    // The chosen range holds floats, so (2.9, 5.5) draws between 2 and 5.
    const engine::Vector2 range = enemyCountPerLevel[static_cast<std::size_t>(std::clamp(passedLevels, 0, last))];
    return QMath::RandomInt(Truncate(range.x), Truncate(range.y));
}

void SpawnPrefabsByRandomSpawnPoints::Spawn() {
    engine::Transform& own = GetTransform();
    // Gathered from scratch, so a point used by an earlier spawn is free again, even if its copy
    // still stands there.
    _points.clear();
    // Copies hang under the spawner too: a later spawn must not take them for points, or it could place more
    // enemies than the spawner has points.
    std::erase_if(_spawned, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        engine::Transform& child = own.GetChild(i);
        const bool isCopy = std::any_of(_spawned.begin(), _spawned.end(), [&child](const auto& o) {
            return o.Get() == &child.GetSceneObject();
        });
        if (!isCopy) _points.emplace_back(&child);
    }

    const GameplaySettings* settings = &GameplaySettings::Require();
    GameProgressionDatabase& db = engine::Required(CommonLazyFacade::Db());
    const int count = SpawnCount(settings->enemyCountPerLevel, db.PassedLevels.Value());

    for (int i = 0; i < count; ++i) {
        // Reached when the count exceeds the points: with 5 wanted and 3 points, three objects are
        // placed, then the fourth round logs and ends the spawn.
        if (_points.empty()) {
            engine::Log::Error("There are no more free spawn points! " + GetSceneObject().GetName());
            return;
        }
        SpawnOne();
    }
}

void SpawnPrefabsByRandomSpawnPoints::SpawnOne() {
    if (_prefabs.empty()) throw engine::Failure("You trying to get random element from null or empty array!");
    // Templates are drawn independently and may repeat within a spawn; only points are used up.
    const engine::content::TemplateRef& chosen = _prefabs[RandomIndex(_prefabs.size())];
    const std::size_t pointIndex = RandomIndex(_points.size());
    engine::Transform* point = _points[pointIndex].Get();
    if (point == nullptr) throw engine::NullReferenceError("A spawn point of " + GetSceneObject().GetName() + " is gone.");

    engine::content::Template* asset = chosen.Get();
    engine::SceneObject* prototype = asset ? asset->Prototype() : nullptr;
    // The template is checked before anything is placed or the point is taken, so a failure here
    // leaves both as they were.
    if (prototype == nullptr)
        throw engine::NullReferenceError("The template \"" + chosen.name + "\" of " + GetSceneObject().GetName() +
                                         " cannot be found.");
    engine::Transform& model = prototype->GetTransform();
    engine::Vector3 position = point->Position();
    // Only the height is replaced; x and z still come from the point. It is read before the clone
    // mode moves the model, which therefore keeps its own height.
    if (_yFromPrefab) position.y = model.Position().y;

    if (_cloneMode) {
        // Nothing is created or added to _spawned here, yet the point is used up all the same.
        // Drawing the same template again moves the same object on to another point.
        model.SetPosition(position);
    } else {
        const engine::Quaternion rotation = _rotationFromModel ? model.Rotation() : engine::Quaternion::identity();
        // The copy is recorded as it is parented here, which is what lets the next Spawn tell it
        // from a point.
        _spawned.emplace_back(&engine::content::Instantiate(*asset, position, rotation, &GetSceneObject()));
    }
    // Taken off last, once the object is in place, so that the next round cannot draw this point.
    _points.erase(_points.begin() + static_cast<std::ptrdiff_t>(pointIndex));
}

RANKFIRE_COMPONENT(SpawnPrefabsByRandomSpawnPoints) {
    t.Field("_prefabs", &SpawnPrefabsByRandomSpawnPoints::_prefabs)
        .Field("_count", &SpawnPrefabsByRandomSpawnPoints::_count)
        .Field("_supportAdvancedCount", &SpawnPrefabsByRandomSpawnPoints::_supportAdvancedCount)
        .Field("_yFromPrefab", &SpawnPrefabsByRandomSpawnPoints::_yFromPrefab)
        .Field("_cloneMode", &SpawnPrefabsByRandomSpawnPoints::_cloneMode)
        .Field("_rotationFromModel", &SpawnPrefabsByRandomSpawnPoints::_rotationFromModel)
        .Field("_spawnOnlyOnRunningState", &SpawnPrefabsByRandomSpawnPoints::_spawnOnlyOnRunningState);
}

}  // namespace game
