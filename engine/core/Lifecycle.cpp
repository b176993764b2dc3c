// The one place where the engine's lifecycle order is implemented (see Component.h for the order).
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A failing hook is reported and the walk that called it goes on; only exceptions derived from
// std::exception are caught.
template <typename F>
void Guarded(Component& c, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        World::ReportFailure(e, &c);
    }
}

// Appends the subtree of `root` in pre-order (parents first) to `out`.
void CollectTree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    // Refs, because a hook may free an entry before the walk reaches it. A with children B and D,
    // and C under B, gives A, B, C, D.
    out.emplace_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectTree(root.GetChild(i), out);
}

}  // namespace

void World::OnComponentAttached(Component& c) {
    _componentIndex.Add(c);
    // The hook lists are joined even while the object is inactive or a batch is open; RunHookPass
    // skips the entry until the component has started and is live.
    if (c._hookMask & kHookUpdate) _updates.push_back({Ref<Component>(&c)});
    if (c._hookMask & kHookFixedUpdate) _fixedUpdates.push_back({Ref<Component>(&c)});
    if (c._hookMask & kHookLateUpdate) _lateUpdates.push_back({Ref<Component>(&c)});
    SceneObject& o = c.GetSceneObject();
    if (_batchDepth > 0) {
        _batchCreated.emplace_back(&o);
        return;
    }
    if (!o.ActiveInHierarchy()) return;
    Ref<Component> alive(&c);
    CallAwake(c);
    if (alive && c._enabled && o.ActiveInHierarchy()) EnableComponent(c);
}

void World::CallAwake(Component& c) {
    if (c._awoken) return;
    // Set before the call, so a nested enable from inside Awake does not run it twice and a
    // throwing Awake is not retried.
    c._awoken = true;
    Guarded(c, [&] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
    if (c._liveEnabled || c._destroying) return;
    if (_batchDepth > 0) {
        // Enabled inside a batch: its calls come when the batch closes, with the objects created in it.
        _batchCreated.emplace_back(&c.GetSceneObject());
        return;
    }
    Ref<Component> alive(&c);
    CallAwake(c);
    // Awake may have destroyed, disabled, deactivated or already enabled the component, so
    // everything is checked again.
    if (!alive || !c._enabled || !c.GetSceneObject().ActiveInHierarchy() || c._liveEnabled) return;
    c._liveEnabled = true;
    // One entry per component, however often it is disabled and enabled before its Start. Queued
    // before OnEnable, so a throw there does not cost it the Start.
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _pendingStart.push_back({alive});
    }
    Guarded(c, [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!c._liveEnabled) return;
    // Cleared first, so a nested disable returns at once. _started stays, so a later enable brings
    // no second Start.
    c._liveEnabled = false;
    Guarded(c, [&] { c.OnDisable(); });
}

void World::ActivateTree(SceneObject& root) {
    // Activated inside a batch: the calls come when the batch closes, with the objects created in it.
    if (_batchDepth > 0) _batchCreated.emplace_back(&root);
    // The walk buffers are shared as a stack: a nested walk started by a hook appends above this
    // base and trims back to it. Its growth can move the storage, so entries are read by index.
    const std::size_t base = _objectWalk.size();
    CollectTree(root, _objectWalk);
    for (std::size_t i = base; i < _objectWalk.size(); ++i) {
        SceneObject* o = _objectWalk[i].Get();
        if (o == nullptr || o->_destroying) continue;
        // Parents come first in the walk, so the parent's flag is already settled. With A active,
        // B under it switched off and C under B, both B and C stay inactive.
        const bool shouldBeActive = o->_activeSelf && (o->_parent == nullptr || o->_parent->_activeInHierarchy);
        if (!shouldBeActive) continue;
        o->_activeInHierarchy = true;
        if (_batchDepth > 0) continue;
        const std::size_t cbase = _componentWalk.size();
        for (std::size_t k = 0; k < o->ComponentCount(); ++k) _componentWalk.emplace_back(&o->GetComponentAt(k));
        for (std::size_t k = cbase; k < _componentWalk.size(); ++k) {
            if (!_objectWalk[i] || !o->_activeInHierarchy) break;
            Component* c = _componentWalk[k].Get();
            if (c == nullptr || c->_destroying) continue;
            CallAwake(*c);
            if (_componentWalk[k] && c->_enabled && o->_activeInHierarchy) EnableComponent(*c);
        }
        _componentWalk.resize(cbase);
    }
    _objectWalk.resize(base);
}

void World::DeactivateTree(SceneObject& root) {
    const std::size_t base = _objectWalk.size();
    CollectTree(root, _objectWalk);
    for (std::size_t i = base; i < _objectWalk.size(); ++i) {
        SceneObject* o = _objectWalk[i].Get();
        if (o == nullptr || !o->_activeInHierarchy) continue;
        const bool shouldBeActive = o->_activeSelf && (o->_parent == nullptr || o->_parent->_activeInHierarchy);
        if (shouldBeActive) continue;
        o->_activeInHierarchy = false;
        const std::size_t cbase = _componentWalk.size();
        for (std::size_t k = 0; k < o->ComponentCount(); ++k) _componentWalk.emplace_back(&o->GetComponentAt(k));
        for (std::size_t k = cbase; k < _componentWalk.size(); ++k) {
            Component* c = _componentWalk[k].Get();
            if (c == nullptr) continue;
            // Counts for every component of the object, live or not. If an OnDisable reactivates
            // the object, the rest are left enabled.
            ++c->_activationEpoch;
            if (!o->_activeInHierarchy) DisableComponent(*c);
        }
        _componentWalk.resize(cbase);
    }
    _objectWalk.resize(base);
}

void World::DestroyObjectNow(SceneObject& object) {
    if (object._destroying) return;
    Ref<SceneObject> rootRef(&object);
    const std::size_t base = _objectWalk.size();
    CollectTree(object, _objectWalk);
    // Marked before any hook runs, so a hook that destroys or activates part of this tree again is
    // turned away.
    for (std::size_t i = base; i < _objectWalk.size(); ++i)
        if (SceneObject* o = _objectWalk[i].Get()) o->_destroying = true;

    // OnDisable where live, then OnDestroy where awoken: parents first, components in order.
    const std::size_t cbase = _componentWalk.size();
    for (std::size_t i = base; i < _objectWalk.size(); ++i)
        if (SceneObject* o = _objectWalk[i].Get())
            for (std::size_t k = 0; k < o->ComponentCount(); ++k) _componentWalk.emplace_back(&o->GetComponentAt(k));
    // Separate passes, so every OnDisable in the tree comes before the first OnDestroy, and every
    // OnDestroy before the first link is released.
    for (std::size_t k = cbase; k < _componentWalk.size(); ++k)
        if (Component* c = _componentWalk[k].Get()) {
            ++c->_activationEpoch;
            DisableComponent(*c);
        }
    for (std::size_t k = cbase; k < _componentWalk.size(); ++k)
        if (Component* c = _componentWalk[k].Get(); c && c->_awoken) Guarded(*c, [&] { c->OnDestroy(); });
    for (std::size_t k = cbase; k < _componentWalk.size(); ++k)
        if (Component* c = _componentWalk[k].Get()) {
            c->_destroying = true;
            Guarded(*c, [&] { c->ReleaseEngineLinks(); });
            ++_destroyedComponents;
        }
    for (std::size_t i = base; i < _objectWalk.size(); ++i)
        if (SceneObject* o = _objectWalk[i].Get()) o->_activeInHierarchy = false;
    _componentWalk.resize(cbase);
    _objectWalk.resize(base);

    if (SceneObject* o = rootRef.Get()) {
        std::unique_ptr<SceneObject> owned = o->DetachFromOwner();
        owned.reset();
    }
}

void World::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c) != nullptr)
        throw Failure("A Transform cannot be destroyed on its own; destroy its scene object " + c.GetName() + ".");
    // Also when its object is on its way out: the object's destruction notifies it, once.
    if (c._destroying || c._sceneObject->_destroying) return;
    Ref<Component> alive(&c);
    ++c._activationEpoch;
    DisableComponent(c);
    if (alive && c._awoken) Guarded(c, [&] { c.OnDestroy(); });
    // Either hook may have freed the component or had it destroyed already, so nothing is left to
    // release.
    if (!alive || c._destroying) return;
    c._destroying = true;
    Guarded(c, [&] { c.ReleaseEngineLinks(); });
    ++_destroyedComponents;
    auto& list = c._sceneObject->_components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Removed while still whole, as the index groups by dynamic type. The component is
            // then moved out of the list so that its destructor runs after the erase.
            _componentIndex.Remove(c);
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            break;
        }
}

void World::RunStartPhase() {
    // Only what is active and enabled as the phase begins starts in it: components created or enabled by these
    // Starts are queued (again) and wait for the next frame's start phase.
    const std::size_t due = _pendingStart.size();
    for (std::size_t i = 0; i < due; ++i) {
        Component* c = _pendingStart[i].component.Get();
        if (c == nullptr || c->_liveEnabled) continue;
        // What is not live now loses its entry and its queued flag, so a later enable queues it
        // afresh.
        c->_startQueued = false;
        _pendingStart[i].component.Reset();
    }
    for (std::size_t i = 0; i < due; ++i) {
        Component* c = _pendingStart[i].component.Get();
        if (c == nullptr) continue;
        c->_startQueued = false;
        if (c->_started || !c->_liveEnabled) continue;
        c->_started = true;
        Guarded(*c, [&] { c->Start(); });
    }
    // Only the entries counted at the beginning go. With 3 due and 2 queued by their Starts, those
    // 2 remain for the next phase.
    _pendingStart.erase(_pendingStart.begin(), _pendingStart.begin() + static_cast<std::ptrdiff_t>(due));
}

void World::RunHookPass(std::vector<HookEntry>& list, void (Component::*hook)()) {
    // The size is read each turn because a hook may attach components that join this list. Such a
    // newcomer is passed over until a start phase has started it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].component.Get();
        if (c == nullptr || !c->_started || !c->_liveEnabled) continue;
        Guarded(*c, [&] { (c->*hook)(); });
    }
}

}  // namespace engine
