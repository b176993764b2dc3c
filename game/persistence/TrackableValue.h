#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"

namespace game {

// A value that announces every differing write through Changed. Changed runs before the value is stored, so
// a handler gets the new value as its argument while Value() still reads the old one.
template <typename T>
class TrackableValue {
public:
    using FirstGet = std::function<T()>;

    explicit TrackableValue(T value = T{}, FirstGet firstGet = nullptr)
        : _firstGet(std::move(firstGet)), _value(std::move(value)) {}
    virtual ~TrackableValue() = default;
    TrackableValue(const TrackableValue&) = delete;
    TrackableValue& operator=(const TrackableValue&) = delete;

    // The first read takes _firstGet's result when there is one: the source of truth is read lazily.
    virtual T Value() {
        if (_firstGet && _getsCount == 0) _value = _firstGet();
        ++_getsCount;
        return _value;
    }

    virtual void SetValue(T value) {
        if (Differs(_value, value)) Changed.Invoke(value);
        _value = std::move(value);
    }

    int32_t GetsCount() const { return _getsCount; }

    engine::Event<T> Changed;

protected:
    static bool Differs(const T& old, const T& next) {
        // A missing referent never counts as the same value, not even as the same missing one.
        if constexpr (std::is_pointer_v<T>) {
            if (old == nullptr) return true;
        }
        return !(old == next);
    }

    FirstGet _firstGet;
    T _value;
    int32_t _getsCount = 0;
};

}  // namespace game
