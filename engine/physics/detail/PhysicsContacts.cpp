/*
 * Turns the library's contact manifolds into enter and exit events for components.
 * GatherContacts() reduces the manifolds to one Pair per two colliders, sorts them, compares them
 * with the pairs of the previous run and delivers the differences. ExitPairsOf() ends the pairs of
 * one collider early, and may be called from inside a handler. For that reason _events and
 * _componentWalk are used as stacks: nested calls append above a remembered base and cut back to
 * it before they return.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <exception>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {
constexpr float kContactSlop = 0.005f;  // metres: points closer than this count as touching
}  // namespace

// Uses the stored velocityBeforeStep, since the solver may already have taken the approach speed
// out of the current velocity. A collider without a body counts as standing still.
Vector3 PhysicsWorldImpl::VelocityOf(const Collider& c) const {
    if (c._record && c._record->body) return FromBt(c._record->body->velocityBeforeStep);
    return Vector3::zero();
}

void PhysicsWorldImpl::GatherContacts() {
    _current.clear();
    const int n = _dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
        // Picks the deepest touching point; a negative distance is penetration. Of 0.004, -0.002
        // and 0.01, the last is too far away and -0.002 wins. A manifold may exist with no
        // touching point at all, and then gives no pair.
        int best = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < kContactSlop &&
                (best < 0 || m->getContactPoint(k).getDistance() < m->getContactPoint(best).getDistance()))
                best = k;
        if (best < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        Collider* a = Resolve(m->getBody0(), pt.m_index0);
        Collider* b = Resolve(m->getBody1(), pt.m_index1);
        if (!a || !b || a == b) continue;
        Pair p;
        p.trigger = a->isTrigger || b->isTrigger;
        // Solid contacts need a dynamic body on at least one side, so a kinematic body resting
        // against static geometry sends nothing. Trigger pairs are exempt.
        const int flags = m->getBody0()->getUserIndex2() | m->getBody1()->getUserIndex2();
        if (!p.trigger && (flags & kFlagDynamic) == 0) continue;
        Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
        // The lower instance ID goes first, so that a pair has the same key in whichever order the
        // library lists the bodies. The normal is flipped along with the swap to keep pointing
        // from b towards a.
        if (a->GetInstanceID() > b->GetInstanceID()) {
            std::swap(a, b);
            normal = -normal;
        }
        p.lo = a->GetInstanceID();
        p.hi = b->GetInstanceID();
        // Refs, because the pair lives on in _previous until the next run and an object may be
        // destroyed in between.
        p.a = Ref<Collider>(a);
        p.b = Ref<Collider>(b);
        p.objA = Ref<SceneObject>(&a->GetSceneObject());
        p.objB = Ref<SceneObject>(&b->GetSceneObject());
        p.point = FromBt(pt.getPositionWorldOnB());
        p.normal = normal;
        p.velA = VelocityOf(*a);
        p.velB = VelocityOf(*b);
        _current.push_back(p);
    }
    auto order = [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
    auto same = [](const Pair& x, const Pair& y) { return x.lo == y.lo && x.hi == y.hi; };
    // Two colliders can share several manifolds; sorting puts these side by side for unique() to
    // merge, and is also what the merge below relies on.
    std::sort(_current.begin(), _current.end(), order);
    _current.erase(std::unique(_current.begin(), _current.end(), same), _current.end());

    // Deterministic: events in pair order, enters and exits merged from the two sorted lists.
    _events.clear();
    // With previous (1,2), (3,4) and current (1,2), (2,5): (1,2) is in both and sends nothing,
    // (2,5) is an enter, (3,4) an exit.
    std::size_t i = 0, j = 0;
    while (i < _previous.size() || j < _current.size()) {
        if (j == _current.size() || (i < _previous.size() && order(_previous[i], _current[j]))) {
            _events.push_back(_previous[i]);
            _events.back().lo = -1;  // marks an exit
            ++i;
        } else if (i == _previous.size() || order(_current[j], _previous[i])) {
            _events.push_back(_current[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // Swapped before delivery, so that a handler that disables a collider makes ExitPairsOf()
    // search the new pairs, including those whose enter is being sent.
    _previous.swap(_current);
    // Handlers may disable colliders (which edits _previous) or run queries; _events is only read by index.
    for (std::size_t e = 0; e < _events.size(); ++e) {
        // A copy, since a nested ExitPairsOf() appends to _events and may move its storage.
        const Pair p = _events[e];
        Deliver(p, p.lo != -1);
    }
    _events.clear();
}

// Exits skip the enabled check, because disabling a collider is itself a cause of exits.
void PhysicsWorldImpl::Deliver(const Pair& p, bool enter) {
    if (enter) {
        // An enter for a side disabled meanwhile would never see its exit.
        if (!p.a || !p.b || !p.a->IsActiveAndEnabled() || !p.b->IsActiveAndEnabled()) return;
    }
    DeliverTo(p.objA.Get(), p.a.Get(), p.b, p, enter, true);
    DeliverTo(p.objB.Get(), p.b.Get(), p.a, p, enter, false);
}

void PhysicsWorldImpl::DeliverTo(SceneObject* self, Collider* selfCollider, const Ref<Collider>& other, const Pair& p,
                                 bool enter, bool selfIsA) {
    if (!self || self->IsBeingDestroyed() || !other) return;
    (void)selfCollider;
    // The components are listed up front, so handlers can add or remove some without upsetting the
    // loop.
    const std::size_t base = _componentWalk.size();
    for (std::size_t k = 0; k < self->ComponentCount(); ++k) _componentWalk.emplace_back(&self->GetComponentAt(k));
    Collision collision;
    collision.point = p.point;
    // p.normal points towards a, so b gets it reversed. If a moves at 3 m/s and b at 1 m/s along
    // one axis, a sees a relative velocity of 2 and b sees -2.
    collision.normal = selfIsA ? p.normal : -p.normal;
    collision.relativeVelocity = selfIsA ? p.velA - p.velB : p.velB - p.velA;
    for (std::size_t k = base; k < _componentWalk.size(); ++k) {
        // Both Refs are read again for each component, as the handler before may have destroyed
        // either object. Without the other collider there is nothing left to report, so the loop
        // ends.
        Collider* o = other.Get();
        Component* c = _componentWalk[k].Get();
        if (!o) break;
        if (!c || c->GetSceneObject().IsBeingDestroyed()) continue;
        // A standard exception from one handler is reported and the remaining components still get
        // the event.
        try {
            if (p.trigger) {
                if (enter) c->OnTriggerEnter(*o);
                else c->OnTriggerExit(*o);
            } else {
                collision.collider = o;
                if (enter) c->OnCollisionEnter(collision);
                else c->OnCollisionExit(collision);
            }
        } catch (const std::exception& e) {
            World::ReportFailure(e, c);
        }
    }
    _componentWalk.resize(base);
}

void PhysicsWorldImpl::ExitPairsOf(const Collider& c) {
    const int id = c.GetInstanceID();
    const std::size_t base = _events.size();
    for (const Pair& p : _previous)
        if (p.lo == id || p.hi == id) _events.push_back(p);
    // Removed before the handlers run, so that neither a nested call nor the next GatherContacts()
    // sends the same exits again.
    std::erase_if(_previous, [&](const Pair& p) { return p.lo == id || p.hi == id; });
    for (std::size_t e = base; e < _events.size(); ++e) {
        const Pair p = _events[e];
        Deliver(p, false);
    }
    _events.resize(base);
}

}  // namespace engine::detail
