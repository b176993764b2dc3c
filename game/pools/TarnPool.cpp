/*
 * Lends out scene objects by name and takes them back, with all bookkeeping in one shared
 * PoolState. Both Spawn overloads end in Take, which picks an inactive entry or has MakeCopy add
 * one, then places, activates and announces it. The despawn calls meet in DespawnNow, which
 * deactivates the object, hangs it under its holder and announces it. Template, copy, pool and
 * holder are matched by object name, so that name must stay the same while a copy is in use.
 */
#include "game/pools/TarnPool.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"

namespace game {

namespace {
struct PoolState {
    std::unordered_map<std::string, TarnPool::Pool> pools;
    std::unordered_map<std::string, engine::Ref<engine::Transform>> parents;
    // Scratch for item notifications; nested notifications use the part past their caller's.
    std::vector<IPoolItem*> itemEventComponents;
    engine::Event<engine::SceneObject&> onSpawned, onDespawned;

    PoolState() {
        pools.reserve(64);
        parents.reserve(64);
        itemEventComponents.reserve(8);
    }
};
PoolState& S() {
    static PoolState state;
    return state;
}

// A free function cannot name the private DespawnNow, so Despawn passes it in. The reference is
// resolved after the wait, so an object destroyed meanwhile is skipped.
engine::Task DespawnLater(engine::Ref<engine::SceneObject> object, float delay, bool checkForEvents,
                          bool poolExisted, void (*despawn)(engine::SceneObject&, bool, bool)) {
    // Game time: a time scale of 0 holds the despawn back.
    co_await engine::Seconds{delay};
    if (engine::SceneObject* o = object.Get()) despawn(*o, checkForEvents, poolExisted);
}

// `action` is taken by value so that the coroutine owns it during the wait; a reference could
// dangle once the caller returned.
engine::Task AfterDelay(float delay, std::function<void()> action) {
    co_await engine::Seconds{delay};
    action();
}
}  // namespace

std::unordered_map<std::string, TarnPool::Pool>& TarnPool::PoolDictionary() { return S().pools; }
std::unordered_map<std::string, engine::Ref<engine::Transform>>& TarnPool::ParentDictionary() { return S().parents; }
engine::Event<engine::SceneObject&>& TarnPool::OnObjectSpawned() { return S().onSpawned; }
engine::Event<engine::SceneObject&>& TarnPool::OnObjectDespawned() { return S().onDespawned; }

engine::Transform& TarnPool::PoolParent(const std::string& name) {
    auto& parents = S().parents;
    auto it = parents.find(name);
    if (it != parents.end())
        if (engine::Transform* live = it->second.Get()) return *live;
    // Reached when the name has no holder yet or the stored one was destroyed; the new holder
    // replaces the stale entry.
    engine::World& world = engine::World::Current();
    engine::SceneObject& holder = engine::SceneObject::CreateIn("[TarnPool] " + name, world.ActiveScene());
    parents[name] = engine::Ref<engine::Transform>(&holder.GetTransform());
    return holder.GetTransform();
}

engine::SceneObject& TarnPool::MakeCopy(const engine::SceneObject& templateObject, Pool& pool) {
    engine::Transform& parent = PoolParent(templateObject.GetName());
    engine::SceneObject* copy = nullptr;
    {
        // A copy is made switched off, before anything of it runs: it waits in the pool or is placed first.
        engine::World::LifecycleBatch batch(engine::World::Current());
        copy = &engine::content::Instantiate(templateObject, &parent.GetSceneObject());
        // DespawnNow finds holder and pool by the object's name, so a copy must carry its
        // template's.
        copy->SetName(templateObject.GetName());
        copy->SetActive(false);
    }
    pool.emplace_back(copy);
    return *copy;
}

engine::SceneObject& TarnPool::Spawn(const engine::SceneObject& toSpawn, engine::Vector3 position,
                                     engine::Quaternion rotation, bool checkForEvents) {
    return Take(toSpawn, nullptr, false, position, rotation, false, checkForEvents);
}

engine::SceneObject& TarnPool::Spawn(const engine::SceneObject& toSpawn, engine::Transform* parent,
                                     engine::Quaternion rotation, bool worldPositionStays, bool checkForEvents) {
    const engine::Vector3 position = parent ? parent->Position() : engine::Vector3::zero();
    return Take(toSpawn, parent, true, position, rotation, worldPositionStays, checkForEvents);
}

// Scans from the front, so the earliest free entry wins: with entries active, destroyed, inactive,
// inactive, the third is reused. Nothing caps the pool; when no entry is free it grows by one
// copy.
engine::SceneObject& TarnPool::Take(const engine::SceneObject& templateObject, engine::Transform* parent,
                                    bool hasParent, engine::Vector3 position, engine::Quaternion rotation,
                                    bool worldPositionStays, bool checkForEvents) {
    PoolState& s = S();
    const std::string& name = templateObject.GetName();
    auto found = s.pools.find(name);
    const bool newPool = found == s.pools.end();
    if (newPool) {
        found = s.pools.try_emplace(name).first;
        found->second.reserve(DefaultPoolCapacity);
    }
    Pool& pool = found->second;
    engine::SceneObject* taken = nullptr;
    for (const engine::Ref<engine::SceneObject>& entry : pool)
        if (engine::SceneObject* o = entry.Get(); o && !o->ActiveInHierarchy()) {
            taken = o;
            break;
        }
    if (taken == nullptr) taken = &MakeCopy(templateObject, pool);

    // Placed while still switched off, so that its components wake up (OnEnable, physics bodies) where it is
    // spawned rather than where it waited.
    if (hasParent && parent != nullptr) taken->SetParent(&parent->GetSceneObject(), worldPositionStays);
    // Comes after SetParent, so it decides position and rotation whatever worldPositionStays did.
    taken->GetTransform().SetPositionAndRotation(position, rotation);
    taken->SetActive(true);

    s.onSpawned.Invoke(*taken);
    // The copy that starts a pool is not announced to its items.
    if (checkForEvents && !newPool) NotifyItems(*taken, true);
    return *taken;
}

// Nested calls share one vector as a stack. If an outer call has collected 3 items and one's
// OnSpawn spawns something, the nested call gets base 3, handles what it appends from index 3 on,
// and shrinks back to 3. The loop goes by index because that appending may reallocate the vector.
void TarnPool::NotifyItems(engine::SceneObject& object, bool spawned) {
    std::vector<IPoolItem*>& items = S().itemEventComponents;
    const std::size_t base = items.size();
    // Spawned: the object and its active descendants; despawned: all of them (the object is inactive by now).
    object.GetComponentsInChildren(items, !spawned);
    for (std::size_t i = base; i < items.size(); ++i) {
        if (spawned) items[i]->OnSpawn();
        else items[i]->OnDespawn();
    }
    items.resize(base);
}

// The name is copied first, so holder and pool are looked up by the same key even if a handler
// renames the object. Handlers and items run once it is off and back under its holder. The second
// pool check covers repeated delayed calls: two pending despawns of one object may both carry
// poolExisted false; the first makes the pool, and the second then does not list the object again.
void TarnPool::DespawnNow(engine::SceneObject& object, bool checkForEvents, bool poolExisted) {
    PoolState& s = S();
    const std::string name = object.GetName();
    object.SetActive(false);
    object.SetParent(&PoolParent(name).GetSceneObject(), true);
    s.onDespawned.Invoke(object);
    if (checkForEvents) NotifyItems(object, false);
    // An object placed in a scene without a pool is handed to a new one of its name.
    if (!poolExisted && !s.pools.contains(name)) {
        Pool& pool = s.pools[name];
        pool.reserve(DefaultPoolCapacity);
        pool.emplace_back(&object);
    }
}

// An unknown name does nothing. poolExisted is passed as true because these objects come from a
// pool and need no new entry.
void TarnPool::DespawnPoolNow(const std::string& name, bool checkForEvents) {
    auto it = S().pools.find(name);
    if (it == S().pools.end()) return;
    // A snapshot: despawning may add a pool or grow this one.
    const Pool snapshot = it->second;
    for (const auto& entry : snapshot)
        if (engine::SceneObject* pooled = entry.Get()) DespawnNow(*pooled, checkForEvents, true);
}

void TarnPool::Despawn(engine::SceneObject& toDespawn, float delay, bool checkForEvents) {
    const bool poolExisted = S().pools.contains(toDespawn.GetName());
    if (delay <= 0.0f) {
        DespawnNow(toDespawn, checkForEvents, poolExisted);
        return;
    }
    // Not cancellable: if the object comes back within the delay, this still switches it off.
    engine::TaskScheduler::Run(DespawnLater(engine::Ref<engine::SceneObject>(&toDespawn), delay, checkForEvents,
                                            poolExisted, &TarnPool::DespawnNow));
}

// Despawns the whole pool that shares the object's name. The name is read after the delay, so if
// the object is gone by then nothing is despawned.
void TarnPool::DespawnAllThese(engine::SceneObject& toDespawn, float delay, bool checkForEvents) {
    engine::Ref<engine::SceneObject> given(&toDespawn);
    auto despawnPool = [given, checkForEvents] {
        engine::SceneObject* o = given.Get();
        if (o == nullptr) return;
        DespawnPoolNow(o->GetName(), checkForEvents);
    };
    if (delay <= 0.0f) despawnPool();
    else engine::TaskScheduler::Run(AfterDelay(delay, despawnPool));
}

// Names are gathered first because DespawnNow may insert a pool, and a rehash would invalidate the
// map's iterators. This happens after the delay, so pools created during the wait are included.
void TarnPool::DespawnAll(float delay, bool checkForEvents) {
    auto despawnEverything = [checkForEvents] {
        std::vector<std::string> names;
        for (const auto& [name, pool] : S().pools) names.push_back(name);
        for (const std::string& name : names) DespawnPoolNow(name, checkForEvents);
    };
    if (delay <= 0.0f) despawnEverything();
    else engine::TaskScheduler::Run(AfterDelay(delay, despawnEverything));
}

void TarnPool::InstallPoolItems(const PoolPreset& poolPreset) {
    for (const PoolItem& item : poolPreset.poolItems) {
        const engine::content::Template* t = item.templateRef.Get();
        const engine::SceneObject* prototype = t ? t->Prototype() : nullptr;
        if (prototype == nullptr) {
            engine::Log::Error("The pool preset \"" + poolPreset.GetName() + "\" names a template that does not load: \"" +
                               item.templateRef.name + "\"");
            continue;
        }
        // Tag gives the prototype's name, the key Take looks up. An item of size 3 adds 3 inactive
        // copies to those already there; size 0 still creates the pool, so even its first spawn
        // can be announced to items.
        Pool& pool = S().pools[item.Tag()];
        if (pool.capacity() < static_cast<std::size_t>(DefaultPoolCapacity)) pool.reserve(DefaultPoolCapacity);
        for (int i = 0; i < item.size; ++i) MakeCopy(*prototype, pool);
    }
}

// Forgets pools and holders without destroying their objects, and drops the subscribers, who must
// subscribe again to hear of later spawns.
void TarnPool::Reset() {
    PoolState& s = S();
    s.pools.clear();
    s.parents.clear();
    s.onSpawned.Clear();
    s.onDespawned.Clear();
}

}  // namespace game
