/*
 * Caches component lookups per scene object. Each component type draws an index on first use,
 * which picks its slot in a shared list of pools; the pool maps an object's instance id to the
 * component. Has and Get look there first, then search the object and store what they find. Reset
 * drops the pools but not the indices, so a type comes back to the same slot.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// Kept outside the template so that all types share one counter; a counter inside it would give
// each type the same index.
struct ComponentRefIndex {
    static inline std::atomic<int32_t> Index{0};
};

template <typename T>
struct GetComponentInfo {
    static const std::type_info& Type() { return typeid(T); }
    static int32_t Index() {
        // Set once per T. The increment comes first, so the first type gets 1 and slot 0 stays
        // empty.
        static const int32_t index = ++ComponentRefIndex::Index;
        return index;
    }
};

// A base without T lets pools of different types sit in one list, and its virtual destructor lets
// them be deleted through it.
class IComponentPool {
public:
    virtual ~IComponentPool() = default;
    virtual const std::type_info& Type() const = 0;
};

template <typename T>
class ComponentPool final : public IComponentPool {
public:
    ComponentPool() { Components.reserve(32); }
    const std::type_info& Type() const override { return GetComponentInfo<T>::Type(); }
    int32_t Index() const { return GetComponentInfo<T>::Index(); }

    // Engine instance id of the scene object -> its T.
    std::unordered_map<int32_t, engine::Ref<T>> Components;
};

// Remembers, per component type, which scene object carries which component, so that a lookup per
// physics contact is a hash probe instead of a component search.
class AllocationComponents {
public:
    AllocationComponents() = delete;

    template <typename T>
    static bool Has(engine::SceneObject& object) {
        ComponentPool<T>& pool = Pool<T>();
        if (pool.Components.contains(object.GetInstanceID())) return true;
        // A miss is not stored, so a component added later is still found. Unlike Get, this adds
        // nothing to the object.
        if (T* found = object.GetComponent<T>()) {
            pool.Components[object.GetInstanceID()] = engine::Ref<T>(found);
            return true;
        }
        return false;
    }

    template <typename T>
    static T* Get(engine::SceneObject& object) {
        ComponentPool<T>& pool = Pool<T>();
        auto it = pool.Components.find(object.GetInstanceID());
        // An entry whose component was destroyed yields null; the code below then searches again
        // and overwrites it.
        if (it != pool.Components.end())
            if (T* live = it->second.Get()) return live;
        T* component = object.GetComponent<T>();
        // Get can therefore change the object: a missing component is added to it.
        if (component == nullptr) component = &object.AddComponent<T>();
        pool.Components[object.GetInstanceID()] = engine::Ref<T>(component);
        return component;
    }

    static void Reset();
    static std::size_t SlotCount();

private:
    static std::vector<std::unique_ptr<IComponentPool>>& Slots();

    template <typename T>
    static ComponentPool<T>& Pool() {
        auto& slots = Slots();
        // With 64 slots, index 64 doubles the list to 128. Only the pointers move, so references
        // to existing pools stay valid.
        const auto index = static_cast<std::size_t>(GetComponentInfo<T>::Index());
        while (index >= slots.size()) slots.resize(slots.size() * 2);
        if (!slots[index]) slots[index] = std::make_unique<ComponentPool<T>>();
        // The cast holds because the index belongs to T alone, so no other pool type is ever put
        // in this slot.
        return static_cast<ComponentPool<T>&>(*slots[index]);
    }
};

class AllocationComponentsEntry final : public engine::Component {
public:
    // Empties the pools of all objects, not just the entries of this one.
    void OnDestroy() override { AllocationComponents::Reset(); }
};

}  // namespace game
