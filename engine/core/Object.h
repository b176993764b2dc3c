#pragma once
#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
struct LivenessTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
    int32_t nextInstanceId = 1;
};
// Constant-initialised, so it exists before any static object is built.
inline LivenessTable s_liveness;
}  // namespace detail

// Base of everything a Ref can point to: scene objects, components, assets.
// Each object holds a slot in a process-wide liveness table; destroying the object bumps the slot's
// generation, so every Ref taken before reports it gone without touching the freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, never reused.
    int32_t GetInstanceID() const { return _instanceId; }
    bool IsAlive() const;

    uint32_t LivenessSlot() const { return _slot; }
    uint32_t LivenessGeneration() const { return _generation; }

    // True while the object at (slot, generation) has not been destroyed. Inline: every Ref check is one.
    static bool IsAlive(uint32_t slot, uint32_t generation) {
        const auto& generations = detail::s_liveness.generations;
        return slot < generations.size() && generations[slot] == generation;
    }

protected:
    // Marks the object gone for every Ref at once; the memory is released by its owner right after.
    void MarkDestroyed();

private:
    int32_t _instanceId;
    uint32_t _slot;
    uint32_t _generation;
    bool _destroyed = false;
};

}  // namespace engine
