#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct LivenessTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
    int32_t nextInstanceId = 1;
};
LivenessTable& Table() {
    static LivenessTable table;
    return table;
}
}  // namespace

Object::Object() {
    LivenessTable& t = Table();
    _instanceId = t.nextInstanceId++;
    if (!t.freeSlots.empty()) {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        _slot = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(1);
    }
    _generation = t.generations[_slot];
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
    if (_destroyed) return;
    _destroyed = true;
    LivenessTable& t = Table();
    ++t.generations[_slot];
    t.freeSlots.push_back(_slot);
}

bool Object::IsAlive() const { return !_destroyed; }

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const LivenessTable& t = Table();
    return slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace engine
