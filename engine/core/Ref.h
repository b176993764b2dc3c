#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Failure.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

// A weak, liveness-checked handle to an engine object. It owns nothing; it turns false once the target is
// destroyed, and dereferencing a gone target raises NullReferenceError instead of touching freed memory.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _slot(other.Slot()), _generation(other.Generation()), _target(other.Raw()) {}

    // The target while it lives, else nullptr.
    T* Get() const { return IsAlive() ? _target : nullptr; }
    explicit operator bool() const { return IsAlive(); }
    bool IsAlive() const { return _target != nullptr && Object::IsAlive(_slot, _generation); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Another view of the same target, when it is (also) a U.
    template <typename U>
    Ref<U> As() const {
        T* live = Get();
        return Ref<U>(live ? dynamic_cast<U*>(live) : nullptr);
    }

    void Reset() { *this = Ref(); }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return SameTarget(other.Slot(), other.Generation(), other.Raw() != nullptr);
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    // For the engine's bookkeeping; game code uses Get().
    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }
    T* Raw() const { return _target; }

private:
    void Assign(T* target) {
        if (target == nullptr) return;
        const Object* object = static_cast<const Object*>(target);
        if (!object->IsAlive()) return;
        _slot = object->LivenessSlot();
        _generation = object->LivenessGeneration();
        _target = target;
    }
    T& Checked() const {
        if (!IsAlive())
            throw NullReferenceError("The object of type " + TypeName<T>() +
                                     " has been destroyed or was never assigned, but it is still being accessed.");
        return *_target;
    }
    bool SameTarget(uint32_t slot, uint32_t generation, bool otherSet) const {
        const bool live = IsAlive();
        const bool otherLive = otherSet && Object::IsAlive(slot, generation);
        if (!live || !otherLive) return live == otherLive;
        return slot == _slot && generation == _generation;
    }

    uint32_t _slot = 0;
    uint32_t _generation = 0;
    T* _target = nullptr;
};

}  // namespace engine
