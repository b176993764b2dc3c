#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/pools/IPoolItem.h"
#include "game/pools/PoolPreset.h"

namespace game {

// The process-wide pool of reusable scene objects, keyed by object name: a pool is a queue of copies of one
// template hanging under "[TarnPool] <name>". Spawning reuses the first free copy or makes a new one;
// despawning deactivates the object and hangs it back, at once or after a delay of game time.
class TarnPool {
public:
    TarnPool() = delete;

    static constexpr int DefaultPoolCapacity = 64;
    using Pool = std::vector<engine::Ref<engine::SceneObject>>;

    static engine::SceneObject& Spawn(const engine::SceneObject& toSpawn, engine::Vector3 position = engine::Vector3::zero(),
                                      engine::Quaternion rotation = engine::Quaternion::identity(),
                                      bool checkForEvents = false);
    static engine::SceneObject& Spawn(const engine::Component& toSpawn, engine::Vector3 position = engine::Vector3::zero(),
                                      engine::Quaternion rotation = engine::Quaternion::identity(),
                                      bool checkForEvents = false) {
        return Spawn(toSpawn.GetSceneObject(), position, rotation, checkForEvents);
    }
    // Hung under `parent` and placed at its world position (the origin without one). Beware: a braced `{}`
    // argument picks this form (it converts to a null parent); pass Vector3::zero() for the other.
    static engine::SceneObject& Spawn(const engine::SceneObject& toSpawn, engine::Transform* parent,
                                      engine::Quaternion rotation, bool worldPositionStays = false,
                                      bool checkForEvents = false);
    static engine::SceneObject& Spawn(const engine::Component& toSpawn, engine::Transform* parent,
                                      engine::Quaternion rotation, bool worldPositionStays = false,
                                      bool checkForEvents = false) {
        return Spawn(toSpawn.GetSceneObject(), parent, rotation, worldPositionStays, checkForEvents);
    }

    // At once with a delay of 0 or less, else after `delay` seconds of game time.
    static void Despawn(engine::SceneObject& toDespawn, float delay = 0.0f, bool checkForEvents = false);
    static void Despawn(engine::Component& toDespawn, float delay = 0.0f, bool checkForEvents = false) {
        Despawn(toDespawn.GetSceneObject(), delay, checkForEvents);
    }
    static void DespawnAllThese(engine::SceneObject& toDespawn, float delay = 0.0f, bool checkForEvents = false);
    static void DespawnAll(float delay = 0.0f, bool checkForEvents = false);

    static void InstallPoolItems(const PoolPreset& poolPreset);
    static void Reset();

    static engine::Event<engine::SceneObject&>& OnObjectSpawned();
    static engine::Event<engine::SceneObject&>& OnObjectDespawned();

    static std::unordered_map<std::string, Pool>& PoolDictionary();
    static std::unordered_map<std::string, engine::Ref<engine::Transform>>& ParentDictionary();

private:
    static engine::SceneObject& Take(const engine::SceneObject& templateObject, engine::Transform* parent,
                                     bool hasParent, engine::Vector3 position, engine::Quaternion rotation,
                                     bool worldPositionStays, bool checkForEvents);
    static engine::SceneObject& MakeCopy(const engine::SceneObject& templateObject, Pool& pool);
    static engine::Transform& PoolParent(const std::string& name);
    static void DespawnNow(engine::SceneObject& object, bool checkForEvents, bool poolExisted);
    static void NotifyItems(engine::SceneObject& object, bool spawned);
    static void DespawnPoolNow(const std::string& name, bool checkForEvents);
};

}  // namespace game
