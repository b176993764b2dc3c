#include "engine/core/Object.h"

namespace engine {

Object::Object() {
    detail::LivenessTable& t = detail::s_liveness;
    _instanceId = t.nextInstanceId++;
    if (!t.freeSlots.empty()) {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        _slot = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(1);
        // Every slot may come back at once: room for all of them now, so that a destruction never allocates.
        if (t.freeSlots.capacity() < t.generations.capacity()) t.freeSlots.reserve(t.generations.capacity());
    }
    _generation = t.generations[_slot];
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
    if (_destroyed) return;
    _destroyed = true;
    detail::LivenessTable& t = detail::s_liveness;
    ++t.generations[_slot];
    t.freeSlots.push_back(_slot);
}

bool Object::IsAlive() const { return !_destroyed; }


}  // namespace engine
