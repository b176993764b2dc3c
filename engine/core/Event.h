#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// Identifies one subscription; 0 is "none".
using EventToken = uint64_t;

// Multicast callbacks invoked synchronously in subscription order.
// Handlers may subscribe or unsubscribe during an invocation: a handler removed before its turn is not
// called, a handler added during the invocation is first called by the next one. A handler with an owner is
// never called once its owner is destroyed (its entry is dropped on the next invocation).
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    EventToken Subscribe(const Object* owner, Handler handler) { return Add(std::move(handler), owner); }

    // Sugar for the usual case, a member of a component: bound to that component's lifetime.
    template <typename C>
    EventToken Subscribe(C* owner, void (C::*method)(Args...)) {
        return Add([owner, method](Args... args) { (owner->*method)(args...); }, owner);
    }

    void Unsubscribe(EventToken token) {
        if (token == 0) return;
        DropWhere([token](const Entry& e) { return e.token == token; });
    }

    void UnsubscribeOwner(const Object* owner) {
        if (owner == nullptr) return;
        const uint32_t slot = owner->LivenessSlot(), generation = owner->LivenessGeneration();
        DropWhere([&](const Entry& e) { return e.owned && e.ownerSlot == slot && e.ownerGeneration == generation; });
    }

    void Clear() {
        DropWhere([](const Entry&) { return true; });
    }

    void Invoke(Args... args) {
        if (_entries.empty() && _pending.empty()) return;
        ++_depth;
        struct DepthGuard {
            Event* self;
            ~DepthGuard() {
                if (--self->_depth == 0) self->Settle();
            }
        } guard{this};
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = _entries[i];
            if (e.removed || !e.handler) continue;
            if (e.owned && !Object::IsAlive(e.ownerSlot, e.ownerGeneration)) {
                Drop(e);
                continue;
            }
            e.handler(args...);
        }
    }

    void operator()(Args... args) { Invoke(args...); }

    // Live subscriptions (handlers whose owner still lives).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : _entries) n += Live(e);
        for (const Entry& e : _pending) n += Live(e);
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        EventToken token = 0;
        Handler handler;
        // Removed entries keep their callable until the outermost invocation ends: it may be the one running.
        bool removed = false;
        bool owned = false;
        uint32_t ownerSlot = 0;
        uint32_t ownerGeneration = 0;
    };

    static bool Live(const Entry& e) {
        return !e.removed && e.handler && (!e.owned || Object::IsAlive(e.ownerSlot, e.ownerGeneration));
    }

    EventToken Add(Handler handler, const Object* owner) {
        Entry e;
        e.token = ++_lastToken;
        e.handler = std::move(handler);
        if (owner != nullptr) {
            e.owned = true;
            e.ownerSlot = owner->LivenessSlot();
            e.ownerGeneration = owner->LivenessGeneration();
        }
        // The running handler lives in _entries: growing it now could move the callable under its own feet.
        (_depth > 0 ? _pending : _entries).push_back(std::move(e));
        return _lastToken;
    }

    template <typename Pred>
    void DropWhere(Pred pred) {
        for (Entry& e : _entries)
            if (!e.removed && pred(e)) Drop(e);
        for (Entry& e : _pending)
            if (!e.removed && pred(e)) Drop(e);
        if (_depth == 0) Settle();
    }

    void Drop(Entry& e) {
        e.removed = true;
        _dirty = true;
    }

    void Settle() {
        if (_dirty) {
            std::erase_if(_entries, [](const Entry& e) { return e.removed; });
            _dirty = false;
        }
        for (Entry& e : _pending)
            if (!e.removed) _entries.push_back(std::move(e));
        _pending.clear();
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    EventToken _lastToken = 0;
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace engine
