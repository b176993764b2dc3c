/*
 * Recycles the copies of one template through a queue of free members. Init settles the type and
 * fills the queue; Spawn takes the oldest member, switches its object on and passes the pool and
 * lifetime to HideAfter; HideEffect puts the member back at the end.
 */
#include "game/pools/Pool.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void Pool::Init(PoolType* poolType) {
    if (poolType != nullptr) _poolType = poolType;
    if (!_poolType) throw engine::NullReferenceError("The pool \"" + GetName() + "\" has no pool type");
    FillPoolWithEmpties();
}

void Pool::FillPoolWithEmpties() {
    // A negative size must not reach the cast, where -1 would become a huge count. With size 0 or
    // less no copies are prepared, and Spawn makes them on demand.
    _instances.Reserve(static_cast<std::size_t>(_poolType->size > 0 ? _poolType->size : 0));
    for (int32_t i = 0; i < _poolType->size; ++i) SpawnPoolMember();
}

void Pool::SpawnPoolMember() {
    const PoolType& type = *_poolType;
    const engine::SceneObject& prototype = type.templateRef.RequirePrototype("pool type \"" + type.GetName() + "\"");
    engine::SceneObject* copy = nullptr;
    {
        // Switched off before anything of it runs: an effect that plays when enabled plays only when spawned.
        engine::World::LifecycleBatch batch(engine::World::Current());
        copy = &engine::content::Instantiate(prototype, GetTransform().Position(), engine::Quaternion::identity(),
                                             &GetSceneObject());
        copy->SetActive(false);
    }
    PoolMember* member = copy->GetComponent<PoolMember>();
    if (member == nullptr) {
        engine::World::Current().Destroy(copy);
        throw engine::Failure("The pool type \"" + type.GetName() + "\" copies \"" + type.templateRef.name +
                              "\", which carries no PoolMember");
    }
    _instances.Push(engine::Ref<PoolMember>(member));
}

engine::SceneObject& Pool::Spawn(engine::Vector3 position) {
    // A copy destroyed from outside while it waited is skipped.
    PoolMember* member = nullptr;
    while (member == nullptr) {
        // This either queues a copy or throws, so Pop never meets an empty queue.
        if (_instances.Empty()) SpawnPoolMember();
        member = _instances.Pop().Get();
    }
    engine::SceneObject& copy = member->GetSceneObject();
    // Moved before it is switched on, so that an effect playing on enable starts in the right
    // place.
    copy.GetTransform().SetPosition(position);
    copy.SetActive(true);
    member->HideAfter(*this, static_cast<float>(_poolType->lifetime));
    return copy;
}

// Meant to be called once per spawn: a copy queued twice could be handed out while still in use.
void Pool::HideEffect(PoolMember& effectToHide) {
    effectToHide.GetSceneObject().SetActive(false);
    _instances.Push(engine::Ref<PoolMember>(&effectToHide));
}

RANKFIRE_COMPONENT(Pool) { t.Field("_poolType", &Pool::_poolType); }

}  // namespace game
