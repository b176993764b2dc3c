/*
 * Owns the pool of tweens and moves them, writing each new value to a transform, an alpha target
 * or a setter. Create fills a free slot, and a pass steps the playing tweens of its update type
 * forward or backward, rendering the result and running callbacks. Callbacks may create, kill or
 * redirect tweens, so slots sit in chunks that never move, and generation and stamp are compared
 * again after user code has run. Killing only marks a slot dead; Compact later releases its
 * contents and returns it to the free list, when CanCompact allows.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/TweenShapes.h"

namespace engine {

namespace {

// Live managers, so that a handle outliving its manager finds it gone instead of dangling. A serial tells a
// new manager apart from an old one built at the same address.
struct Registry {
    std::vector<TweenManager*> live;
    uint32_t nextSerial = 1;
};
// Built during the first manager's construction, so it is destroyed after any manager with static
// lifetime, whose destructor still needs it.
Registry& Managers() {
    static Registry registry;
    return registry;
}

// Bits 1, 2 and 4 choose x, y and z. With axes 0b010, current (1, 2, 3) and value (9, 8, 7) give
// (1, 8, 3).
Vector3 WithAxes(Vector3 current, Vector3 value, uint8_t axes) {
    if (axes & 0b001) current.x = value.x;
    if (axes & 0b010) current.y = value.y;
    if (axes & 0b100) current.z = value.z;
    return current;
}

}  // namespace

TweenManager::TweenManager() : _serial(Managers().nextSerial++) {
    Managers().live.push_back(this);
    _running.reserve(16);
    AddChunk();
}

TweenManager::~TweenManager() {
    // Handles go dead first; the pool then goes without running any callback.
    auto& live = Managers().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The handle's pointer is only compared, not followed, because its manager may be gone; the serial
// is read from a manager known to be live.
TweenManager* TweenManager::Find(const Tween& handle) {
    if (handle._manager == nullptr) return nullptr;
    for (TweenManager* m : Managers().live)
        if (m == handle._manager && m->_serial == handle._managerSerial) return m;
    return nullptr;
}

// The generation separates tweens that used the same slot in turn. A handle made at generation 2
// stops matching once KillSlot raises it to 3, and the slot's next tween gets handles carrying 3.
// The returned pointer stays usable because chunks do not move, but the slot may change hands
// later.
TweenManager::Hot* TweenManager::Resolve(const Tween& handle) {
    TweenManager* m = Find(handle);
    if (m == nullptr || handle._index >= m->Capacity()) return nullptr;
    Hot& h = m->HotAt(handle._index);
    return h.alive && h.generation == handle._generation ? &h : nullptr;
}

void TweenManager::AddChunk() {
    const auto first = static_cast<uint32_t>(Capacity());
    _hot.push_back(std::make_unique<Hot[]>(kChunkSize));
    _cold.push_back(std::make_unique<Cold[]>(kChunkSize));
    // Every slot is at most once in each list, so neither grows again until the next chunk.
    _order.reserve(Capacity());
    _free.reserve(Capacity());
    // Pushed from high to low because Acquire takes from the back, so a new chunk is used from its
    // lowest index up.
    for (uint32_t i = kChunkSize; i-- > 0;) _free.push_back(first + i);
}

uint32_t TweenManager::Acquire() {
    // Dead slots are reclaimed before the pool grows. If compacting is not possible now, or frees
    // nothing, a new chunk follows.
    if (_free.empty() && _dead > 0 && CanCompact()) Compact();
    if (_free.empty()) AddChunk();
    const uint32_t index = _free.back();
    _free.pop_back();
    Hot& h = HotAt(index);
    // The generation must survive the reset, otherwise old handles to this slot could match the
    // new tween.
    const uint32_t generation = h.generation;
    h = Hot{};
    h.generation = generation;
    h.alive = true;
    // New tweens go to the end, so a pass steps them in the order they were created.
    _order.push_back(index);
    return index;
}

Tween TweenManager::Create(TweenSetup setup) {
    const uint32_t index = Acquire();
    Hot& h = HotAt(index);
    Cold& c = ColdAt(index);
    h.kind = setup.kind;
    // Negative, infinite and NaN durations become 0, which makes the tween instant; perSecond then
    // stays 0 instead of dividing by zero.
    h.duration = std::isfinite(setup.duration) ? Mathf::Max(0.0f, setup.duration) : 0.0f;
    h.perSecond = h.duration > 0.0f ? 1.0 / h.duration : 0.0;
    h.transform = setup.transform;
    h.alpha = setup.alpha;
    if (setup.target != nullptr) {
        // A target already dead gives an empty Ref: the tween dies at its first advance.
        h.target = Ref<Object>(setup.target);
        h.hasTarget = true;
    }
    // Only value tweens keep this start. For kinds that read an object, Startup overwrites it with
    // what the object holds at that moment.
    h.start = setup.from;
    h.to = setup.to;
    h.axes = setup.axes;
    h.power = setup.power;
    h.count = setup.count;
    h.shape = setup.shape;
    h.fadeOut = setup.fadeOut;
    h.seed = setup.seed;
    h.ease = setup.ease;
    h.clock = setup.clock;
    h.playing = true;
    c.setFloat = std::move(setup.setFloat);
    c.setVector = std::move(setup.setVector);
    c.action = std::move(setup.action);
    return Tween(this, _serial, index, h.generation);
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    AdvancePass(TweenUpdateType::Normal, deltaTime, unscaledDeltaTime);
}

void TweenManager::AdvanceLate(float deltaTime, float unscaledDeltaTime) {
    AdvancePass(TweenUpdateType::Late, deltaTime, unscaledDeltaTime);
}

void TweenManager::AdvanceFixed(float fixedDeltaTime, float unscaledFixedDeltaTime) {
    AdvancePass(TweenUpdateType::Fixed, fixedDeltaTime, unscaledFixedDeltaTime);
}

void TweenManager::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    AdvancePass(TweenUpdateType::Manual, deltaTime, unscaledDeltaTime);
}

void TweenManager::AdvancePass(TweenUpdateType pass, float deltaTime, float unscaledDeltaTime) {
    // A callback that calls an advance method gets nothing done, for whichever pass; the outer
    // pass goes on undisturbed.
    if (_advancing) return;
    _advancing = true;
    // Tweens created from here on wait for the next call.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t index = _order[i];
        const Hot& h = HotAt(index);
        // Slots killed earlier in this pass are still in _order, so alive is tested at each visit.
        if (!h.alive || !h.playing || h.update != pass) continue;
        // Tested before stepping, since a step would read or write the target. The check may kill
        // the slot and run its onKill.
        if (!TargetAlive(index)) continue;
        const float dt = h.clock == TweenClock::Real ? unscaledDeltaTime : deltaTime;
        // Skips zero, negative and NaN time. Direction comes from the backwards flag, not from the
        // sign of dt.
        if (!(dt > 0.0f)) continue;
        if (h.backwards)
            StepBackward(index, dt);
        else
            StepForward(index, dt);
    }
    _advancing = false;
    if (_dead > 0 && CanCompact()) Compact();
}

void TweenManager::StepForward(uint32_t index, double dt) {
    Hot& h = HotAt(index);  // chunks never move, so this stays valid whatever the callbacks create
    // Taken before any user code runs, for StillCurrent to compare with afterwards.
    const uint32_t generation = h.generation;
    const uint32_t stamp = h.stamp;
    if (h.delayElapsed < h.delay) {
        // With a delay of 0.5, 0.4 already waited and dt 0.25, the wait left is 0.1 and the tween
        // itself receives 0.15.
        const double wait = h.delay - h.delayElapsed;
        if (dt < wait) {
            h.delayElapsed += dt;
            return;
        }
        // The rest of the frame goes into the tween itself.
        dt -= wait;
        h.delayElapsed = h.delay;
    }
    // The start value is captured only once the delay is over, so movement of the target during
    // the delay is taken into account.
    if (!h.started) Startup(h);

    if (h.duration <= 0.0f) {
        if (h.loops >= 0) {
            h.loopIndex = h.loops - 1;
            Finish(index, true);
            return;
        }
        // Endless and instant: one loop a frame rather than an endless loop here.
        ++h.loopIndex;
        Render(index);
        if (StillCurrent(index, generation, stamp)) Invoke(ColdAt(index).onStepComplete);
        return;
    }

    h.position += dt;
    // One long step may cross several loops. With duration 1, position 0.9 and dt 1.3 the position
    // is 2.2: two loops end and 0.2 remains. If the tween has only 2 loops, the second crossing
    // goes to Finish instead and the rest of the time is dropped.
    while (h.position >= h.duration) {
        if (h.loops >= 0 && h.loopIndex + 1 >= h.loops) {
            Finish(index, true);
            return;
        }
        // What the frame had left runs on in the next loop, so loops keep their phase over time.
        h.position -= h.duration;
        ++h.loopIndex;
        // At this point position and loopIndex already belong to the next loop, while the target
        // still shows the last rendered value. Render runs once, after all crossings.
        if (ColdAt(index).onStepComplete) {
            Invoke(ColdAt(index).onStepComplete);
            // The callback killed or redirected the tween, so rendering here would overwrite what
            // it set up.
            if (!StillCurrent(index, generation, stamp)) return;
        }
    }
    Render(index);
}

void TweenManager::StepBackward(uint32_t index, double dt) {
    Hot& h = HotAt(index);
    const uint32_t generation = h.generation;
    const uint32_t stamp = h.stamp;
    if (!h.started) {
        h.playing = false;  // nothing played yet, so it is at its start already
        return;
    }
    h.position -= dt;
    while (h.position < 0.0) {
        // There is no loop before the first, so the tween is held at its start and paused. It is
        // not marked complete, which keeps it available for PlayForward.
        if (h.loopIndex == 0) {
            h.position = 0.0;
            h.playing = false;
            Render(index);
            return;
        }
        --h.loopIndex;
        // With duration 1, loop index 2, position 0.3 and dt 0.5 the position is -0.2, which
        // becomes 0.8 in loop index 1.
        h.position += h.duration;
        if (ColdAt(index).onStepComplete) {
            Invoke(ColdAt(index).onStepComplete);
            if (!StillCurrent(index, generation, stamp)) return;
        }
    }
    Render(index);
}

// The end state is set before anything is rendered or called, so callbacks find the tween
// complete. The order is the final value, onStepComplete, action, onComplete, then auto-kill, with
// a check after each piece of user code. An onComplete that restarts the tween raises the stamp,
// so this returns before the auto-kill and the replay survives. DoComplete passes false for
// stepCallback, so a jump to the end skips onStepComplete.
void TweenManager::Finish(uint32_t index, bool stepCallback) {
    Hot& h = HotAt(index);
    const uint32_t generation = h.generation;
    const uint32_t stamp = h.stamp;
    h.position = h.duration;
    h.complete = true;
    h.playing = false;
    Render(index);
    Cold& c = ColdAt(index);
    // Rendering may have called a setter, which can kill or redirect the tween as freely as a
    // callback.
    if (!StillCurrent(index, generation, stamp)) return;
    if (stepCallback && c.onStepComplete) {
        Invoke(c.onStepComplete);
        if (!StillCurrent(index, generation, stamp)) return;
    }
    if (c.action) {
        Invoke(c.action);
        if (!StillCurrent(index, generation, stamp)) return;
    }
    if (c.onComplete) {
        Invoke(c.onComplete);
        if (!StillCurrent(index, generation, stamp)) return;
    }
    // Read only now, so a callback can still change it: SetAutoKill does not touch the stamp.
    if (h.autoKill) KillSlot(index);
}

// Captures where the tween begins and works out where it ends. The transform and alpha pointers
// are followed here, so callers have to confirm the target is alive first.
void TweenManager::Startup(Hot& h) {
    switch (h.kind) {
        case TweenKind::Position:
        case TweenKind::Jump: h.start = h.transform->Position(); break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump:
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition: h.start = h.transform->LocalPosition(); break;
        case TweenKind::Rotation: h.start = h.transform->EulerAngles(); break;
        case TweenKind::LocalRotation: h.start = h.transform->LocalEulerAngles(); break;
        case TweenKind::LocalScale:
        case TweenKind::PunchScale: h.start = h.transform->LocalScale(); break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            // The offset is built from zero and composed with this rotation in Render, so the
            // start needs no angles of its own.
            h.baseRotation = h.transform->LocalRotation();
            h.start = Vector3::zero();
            break;
        case TweenKind::Alpha: h.start = {h.alpha->GetAlpha(), 0.0f, 0.0f}; break;
        case TweenKind::Callback:
        case TweenKind::FloatValue:
        case TweenKind::VectorValue: break;  // the start was given
    }
    switch (h.kind) {
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation:
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation: h.end = h.start; break;  // `to` is the strength; they come back
        default: h.end = h.relative ? h.start + h.to : h.to; break;
    }
    // Incremental loops shift by this amount. For punches and shakes it is zero, so they repeat in
    // place.
    h.change = h.end - h.start;
    h.started = true;
}

// Computes the value for the current position and loop and writes it out, without changing the
// slot itself. It may run a user setter, so callers with more to do must check the tween again.
void TweenManager::Render(uint32_t index) {
    Hot& h = HotAt(index);
    if (h.kind == TweenKind::Callback) return;

    // An instant tween has perSecond 0 and is taken to be at its end.
    float t = h.duration > 0.0f ? static_cast<float>(h.position * h.perSecond) : 1.0f;
    t = Mathf::Clamp01(t);
    // Odd loops run back: a quarter into loop index 1 gives t = 0.75. Mirroring comes before
    // easing, so the way back retraces the way out, and an even number of loops ends at the start.
    if (h.loopType == LoopType::Yoyo && (h.loopIndex & 1)) t = 1.0f - t;
    float p;
    if (h.ease == Ease::Custom) {
        const AnimationCurve& curve = ColdAt(index).curve;
        p = curve.Empty() ? t : curve.Evaluate(t);
    } else {
        p = Evaluate(h.ease, t);
    }

    Vector3 from = h.start;
    Vector3 to = h.end;
    if (h.loopType == LoopType::Incremental && h.loopIndex != 0) {
        // From 2 to 5 the change is 3, so loop index 2 is shifted by 6 and runs from 8 to 11.
        const Vector3 offset = h.change * static_cast<float>(h.loopIndex);
        from += offset;
        to += offset;
    }
    // Lerp rather than start + change * p: at p = 1 it gives the end value exactly.
    const Vector3 value = Vector3::LerpUnclamped(from, to, p);

    Transform* tr = h.transform;
    switch (h.kind) {
        case TweenKind::Callback: break;
        case TweenKind::FloatValue: CallSetter(ColdAt(index).setFloat, value.x); break;
        case TweenKind::VectorValue: CallSetter(ColdAt(index).setVector, value); break;
        case TweenKind::Position:
            // With some axes left out, their present values are read back each time, so other code
            // can move the target along them meanwhile.
            tr->SetPosition(h.axes == 0b111 ? value : WithAxes(tr->Position(), value, h.axes));
            break;
        case TweenKind::LocalPosition:
            tr->SetLocalPosition(h.axes == 0b111 ? value : WithAxes(tr->LocalPosition(), value, h.axes));
            break;
        case TweenKind::Rotation: tr->SetEulerAngles(value); break;
        case TweenKind::LocalRotation: tr->SetLocalEulerAngles(value); break;
        case TweenKind::LocalScale: tr->SetLocalScale(value); break;
        case TweenKind::Alpha: h.alpha->SetAlpha(value.x); break;
        case TweenKind::Jump:
            // The arc is added on top of the straight path, in y only, and follows the eased
            // progress.
            tr->SetPosition({value.x, value.y + tweenshapes::JumpHeight(p, h.count, h.power), value.z});
            break;
        case TweenKind::LocalJump:
            tr->SetLocalPosition({value.x, value.y + tweenshapes::JumpHeight(p, h.count, h.power), value.z});
            break;
        case TweenKind::PunchPosition:
            // The offset is added to the captured start, not to the present position, so offsets
            // do not pile up from frame to frame.
            tr->SetLocalPosition(h.start + h.to * tweenshapes::PunchFactor(p, h.count, h.shape));
            break;
        case TweenKind::PunchScale:
            tr->SetLocalScale(h.start + h.to * tweenshapes::PunchFactor(p, h.count, h.shape));
            break;
        case TweenKind::PunchRotation:
            // Composed with the captured rotation for the same reason: each frame replaces the
            // previous offset.
            tr->SetLocalRotation(h.baseRotation *
                                 Quaternion::Euler(h.to * tweenshapes::PunchFactor(p, h.count, h.shape)));
            break;
        case TweenKind::ShakePosition:
            tr->SetLocalPosition(h.start +
                                 tweenshapes::ShakeOffset(p, h.seed, h.count, h.to, h.shape, h.fadeOut));
            break;
        case TweenKind::ShakeRotation:
            tr->SetLocalRotation(h.baseRotation * Quaternion::Euler(tweenshapes::ShakeOffset(
                                                      p, h.seed, h.count, h.to, h.shape, h.fadeOut)));
            break;
    }
}

// Besides answering, this kills a tween whose target is gone, which runs its onKill. A tween bound
// to nothing passes.
bool TweenManager::TargetAlive(uint32_t index) {
    const Hot& h = HotAt(index);
    if (!h.hasTarget || h.target.IsAlive()) return true;
    // The target is gone: the tween dies without reading or writing it.
    KillSlot(index);
    return false;
}

// To be asked after user code has run and before the slot is used again. The three comparisons
// catch a kill, a reused slot and a redirection; the target check catches a callback that
// destroyed the object.
bool TweenManager::StillCurrent(uint32_t index, uint32_t generation, uint32_t stamp) {
    const Hot& h = HotAt(index);
    if (!h.alive || h.generation != generation || h.stamp != stamp) return false;
    return TargetAlive(index);
}

void TweenManager::KillSlot(uint32_t index) {
    Hot& h = HotAt(index);
    // Makes a second kill harmless, which Kill relies on after a completion that may have
    // auto-killed the tween.
    if (!h.alive) return;
    h.alive = false;
    h.playing = false;
    // Raised before onKill runs, so inside that callback the tween's handles already report it
    // dead and cannot kill it again.
    ++h.generation;
    ++_dead;
    // The callbacks stay in place until Compact: one of them may be running right now.
    const std::function<void()>& onKill = ColdAt(index).onKill;
    if (onKill) Invoke(onKill);
}

void TweenManager::Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    ++_callbackDepth;
    // Records which stored function is executing, so AssignCallback can tell when replacing it
    // must wait. Nested callbacks stack up here.
    _running.push_back(&callback);
    try {
        callback();
    } catch (const std::exception& failure) {
        // As with other notifications: logged, and the frame goes on.
        Log::Error(failure.what());
    }
    _running.pop_back();
    --_callbackDepth;
    // This callback has just left the list, so assignments held back for it can be made now.
    if (!_deferred.empty()) ApplyDeferredAssignments();
}

// Setters are not entered in _running because no handle method replaces them once the tween is
// created.
template <typename Setter, typename Value>
void TweenManager::CallSetter(const Setter& setter, Value value) {
    if (!setter) return;
    ++_callbackDepth;
    try {
        setter(value);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
    }
    --_callbackDepth;
}

void TweenManager::AssignCallback(std::function<void()>& slot, std::function<void()> callback) {
    // Assigning to a std::function destroys the closure it holds, and with it the captures that
    // the running code may still use. The new callback is therefore parked until the slot is no
    // longer running.
    if (std::find(_running.begin(), _running.end(), &slot) != _running.end()) {
        _deferred.emplace_back(&slot, std::move(callback));
        return;
    }
    slot = std::move(callback);
}

void TweenManager::ApplyDeferredAssignments() {
    for (std::size_t i = 0; i < _deferred.size();) {
        auto& [slot, callback] = _deferred[i];
        // With nested callbacks an outer one may still be executing; its entry waits for that call
        // to end.
        if (std::find(_running.begin(), _running.end(), slot) != _running.end()) {
            ++i;
            continue;
        }
        // Moved out before assigning: destroying the old callback may run code that defers again.
        std::function<void()>* target = slot;
        std::function<void()> value = std::move(callback);
        // The next entry slides into this index, so i is not advanced. The references into the
        // vector are unusable from here on, hence the two locals.
        _deferred.erase(_deferred.begin() + static_cast<std::ptrdiff_t>(i));
        *target = std::move(value);
    }
}

// Works in two passes over _order. The first empties dead slots and marks them recyclable; the
// second moves those to the free list and closes the gaps, keeping the remaining tweens in order.
void TweenManager::Compact() {
    // A closure destroyed below may create a tween and come back here through Acquire, which then
    // adds a chunk instead.
    if (_compacting) return;
    _compacting = true;
    // Release the callbacks of dead tweens first, while their slots are still out of Acquire's reach:
    // destroying a closure may run code that creates or kills tweens.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const uint32_t index = _order[i];
        Hot& h = HotAt(index);
        if (h.alive || h.recyclable) continue;
        Cold& c = ColdAt(index);
        c.setFloat = nullptr;
        c.setVector = nullptr;
        c.action = nullptr;
        c.onComplete = nullptr;
        c.onStepComplete = nullptr;
        c.onKill = nullptr;
        c.curve.Clear();
        c.id.clear();
        h.target.Reset();
        // Set last, after the slot's contents are gone. Only marked slots are freed, so one killed
        // during this pass is not handed out with its callbacks still in place.
        h.recyclable = true;
    }
    std::size_t kept = 0;
    std::size_t stillDead = 0;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const uint32_t index = _order[i];
        const Hot& h = HotAt(index);
        if (h.recyclable) {
            _free.push_back(index);  // within the capacity reserved by AddChunk
            continue;
        }
        if (!h.alive) ++stillDead;  // killed while the callbacks above were released: next time
        _order[kept++] = index;
    }
    _order.resize(kept);
    _dead = stillDead;
    _compacting = false;
}

void TweenManager::KillAll() {
    // Tweens that an onKill callback creates lie beyond this count and survive.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) KillSlot(_order[i]);
    if (_dead > 0 && CanCompact()) Compact();
}

// Compares liveness slot and generation rather than addresses, so a new object at a dead one's
// address is not mistaken for it.
bool TweenManager::TargetIs(uint32_t index, const Object& target) const {
    const Hot& h = HotAt(index);
    return h.alive && h.hasTarget && h.target.Slot() == target.LivenessSlot() &&
           h.target.Generation() == target.LivenessGeneration();
}

int TweenManager::Restart(const Object& target, std::string_view id, bool includeDelay) {
    int restarted = 0;
    // Tweens that a restart's callbacks create are not looked at.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t index = _order[i];
        // Both target and id must match. Paused, complete and not yet started tweens are restarted
        // too.
        if (!TargetIs(index, target) || ColdAt(index).id != id) continue;
        ++restarted;
        DoRestart(index, includeDelay);
    }
    return restarted;
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t index = _order[i];
        if (!TargetIs(index, target)) continue;
        ++killed;
        if (complete) DoComplete(index);
        // Done even after completing: with auto-kill off, or when a callback replayed the tween,
        // it would otherwise still be alive.
        KillSlot(index);
    }
    if (_dead > 0 && CanCompact()) Compact();
    return killed;
}

// Paused and complete tweens count as well; dead slots awaiting Compact do not.
std::size_t TweenManager::ActiveCount() const {
    std::size_t alive = 0;
    for (uint32_t index : _order)
        if (HotAt(index).alive) ++alive;
    return alive;
}

void TweenManager::DoRestart(uint32_t index, bool includeDelay) {
    if (!TargetAlive(index)) return;
    Hot& h = HotAt(index);
    ++h.stamp;
    h.loopIndex = 0;
    h.position = 0.0;
    h.complete = false;
    h.backwards = false;
    h.playing = true;
    // A delay counted as fully waited is how skipping it is expressed, since StepForward compares
    // the two.
    h.delayElapsed = includeDelay ? 0.0 : h.delay;
    // The start value stays the one captured the first time; a tween not started yet has nothing to rewind.
    if (h.started) Render(index);
}

void TweenManager::DoComplete(uint32_t index) {
    if (!TargetAlive(index)) return;
    Hot& h = HotAt(index);
    // A tween kept after completion does not run its completion callbacks again.
    if (h.complete) return;
    ++h.stamp;
    // Completing during the delay still needs the start value, for relative ends and for yoyo
    // tweens that finish where they began.
    if (!h.started) {
        h.delayElapsed = h.delay;
        Startup(h);
    }
    // An endless tween has no last loop and finishes the one it is in.
    if (h.loops >= 0) h.loopIndex = h.loops - 1;
    h.backwards = false;
    Finish(index, false);
}

void TweenManager::DoGoto(uint32_t index, double seconds, bool andPlay) {
    if (!TargetAlive(index)) return;
    Hot& h = HotAt(index);
    ++h.stamp;
    if (!h.started) {
        h.delayElapsed = h.delay;
        Startup(h);
    }
    // NaN becomes 0 too, which keeps it out of the loop arithmetic below.
    if (!(seconds > 0.0)) seconds = 0.0;
    const bool finite = h.loops >= 0;
    if (h.duration <= 0.0f) {
        h.loopIndex = finite ? h.loops - 1 : 0;
        h.position = 0.0;
        // A finite instant tween is at its end for whatever time is asked; an endless one is not
        // complete at any time.
        h.complete = finite;
    } else if (finite && seconds >= static_cast<double>(h.duration) * h.loops) {
        h.loopIndex = h.loops - 1;
        h.position = h.duration;
        h.complete = true;
    } else {
        // With duration 2 and 3 loops, 5 seconds gives loop index 2 and position 1, while 7
        // seconds passes the total of 6 and took the branch above.
        const double loop = std::floor(seconds / h.duration);
        // The cap keeps the conversion to int in range for huge times and leaves room for later
        // loops to count up.
        h.loopIndex = loop < INT_MAX / 2 ? static_cast<int>(loop) : INT_MAX / 2;
        // Rounding in the product can push the remainder slightly outside the loop, so it is
        // clamped.
        h.position = std::clamp(seconds - loop * h.duration, 0.0, static_cast<double>(h.duration));
        h.complete = false;
    }
    // The completed state is set directly, without Finish, so no callback or auto-kill follows
    // from the jump.
    h.playing = andPlay && !h.complete;
    Render(index);
}

}  // namespace engine
