#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
class Rigidbody;
struct Collision;
struct ControllerColliderHit;

// Which per-frame hooks a component class overrides; the engine only calls those. The same mask tells the
// physics pieces apart, so that a walk over an object tree finds them without a cast per component.
enum ComponentHook : uint8_t {
    kHookUpdate = 1 << 0,
    kHookFixedUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kIsCollider = 1 << 3,
    kIsRigidbody = 1 << 4,
};

// Base of everything attached to a scene object. The lifecycle hooks are public so that the engine can tell,
// from the class alone, which of them a component overrides; overrides must be public for the same reason.
//
// Order (per object, components in their order on it, parents before children):
//   Awake (when first active in the hierarchy) then OnEnable (when enabled), component by component;
//   Start once, at the start phase of the next frame, only while active and enabled;
//   Update, FixedUpdate and LateUpdate only after Start, while active and enabled;
//   OnDisable when it stops being active and enabled; OnDestroy (if it was awoken) when destroyed.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_sceneObject; }
    Transform& GetTransform() const;
    const std::string& GetName() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _liveEnabled; }
    bool HasStarted() const { return _started; }

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // The contact is over (also when either collider is disabled); the collision is its last contact.
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Engine-side teardown after OnDestroy, while the whole object is still intact: a place for engine
    // bases to drop registrations that plain pointers elsewhere still hold. Not a game hook.
    virtual void ReleaseEngineLinks() {}

    // Bumped every time the component leaves the active hierarchy or is destroyed; routines bound to it stop.
    uint32_t ActivationEpoch() const { return _activationEpoch; }

    uint8_t HookMask() const { return _hookMask; }

private:
    friend class SceneObject;
    friend class World;
    friend class ComponentIndex;

    static constexpr std::uint32_t kNotIndexed = UINT32_MAX;

    SceneObject* _sceneObject = nullptr;
    uint8_t _hookMask = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _liveEnabled = false;  // OnEnable called and not yet matched by OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _destroying = false;
    uint32_t _activationEpoch = 0;
    // Where the world's component index holds it.
    std::uint32_t _indexGroup = kNotIndexed;
    std::uint32_t _indexSlot = 0;
};

namespace detail {
// &T::Update names Component::Update unless some class from T up to Component declares it.
template <typename T, typename M>
constexpr bool Overrides(M Component::*) {
    return false;
}
template <typename T, typename C, typename M>
constexpr bool Overrides(M C::*) {
    return true;
}
}  // namespace detail

// Computed from the class at registration (AddComponent, content factories).
template <typename T>
constexpr uint8_t HookMaskOf() {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(requires { &T::Update; } && requires { &T::FixedUpdate; } && requires { &T::LateUpdate; },
                  "per-frame hook overrides must be public so the engine can see them");
    uint8_t mask = 0;
    if (detail::Overrides<T>(&T::Update)) mask |= kHookUpdate;
    if (detail::Overrides<T>(&T::FixedUpdate)) mask |= kHookFixedUpdate;
    if (detail::Overrides<T>(&T::LateUpdate)) mask |= kHookLateUpdate;
    if (std::is_base_of_v<Collider, T>) mask |= kIsCollider;
    if (std::is_base_of_v<Rigidbody, T>) mask |= kIsRigidbody;
    return mask;
}

}  // namespace engine
