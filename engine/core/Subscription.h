#pragma once
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// One handler on an event held by another object, for components that subscribe while enabled. Reset (and a
// new Bind) removes the handler, unless the event's holder is already gone, and with it the event.
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // `owner` bounds the handler's life as in Event::Subscribe.
    template <typename... Args, typename Handler>
    void Bind(const Object& holder, Event<Args...>& event, const Object* owner, Handler&& handler) {
        Reset();
        _holder = Ref<Object>(const_cast<Object*>(&holder));
        _event = &event;
        _token = event.Subscribe(owner, typename Event<Args...>::Handler(std::forward<Handler>(handler)));
        _unsubscribe = [](void* e, EventToken token) { static_cast<Event<Args...>*>(e)->Unsubscribe(token); };
    }

    void Reset() {
        if (_token != 0 && _holder) _unsubscribe(_event, _token);
        _holder.Reset();
        _event = nullptr;
        _token = 0;
    }
    bool IsBound() const { return _token != 0 && _holder.IsAlive(); }

private:
    Ref<Object> _holder;
    void* _event = nullptr;
    EventToken _token = 0;
    void (*_unsubscribe)(void*, EventToken) = nullptr;
};

}  // namespace engine
