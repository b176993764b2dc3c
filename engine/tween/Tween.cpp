/*
 * Turns calls on a copied handle into changes to the tween's slot in its manager. Each operation
 * that needs the slot first goes through TweenManager::Resolve, which gives null for a dead
 * handle, so the call then does nothing or reports a neutral value. Simple settings are written
 * straight to the slot, while restarting, seeking, completing and killing go to the manager, which
 * must also render or run callbacks. Calls that redirect playback raise the slot's stamp; plain
 * settings leave it alone.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenUpdatePhases.h"

namespace engine {

bool Tween::IsActive() const { return TweenManager::Resolve(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const auto* h = TweenManager::Resolve(*this);
    return h != nullptr && h->playing;
}

bool Tween::IsComplete() const {
    const auto* h = TweenManager::Resolve(*this);
    return h != nullptr && h->complete;
}

bool Tween::IsBackwards() const {
    const auto* h = TweenManager::Resolve(*this);
    return h != nullptr && h->backwards;
}

int Tween::CompletedLoops() const {
    const auto* h = TweenManager::Resolve(*this);
    if (h == nullptr) return 0;
    // While a tween runs, loopIndex equals the loops already finished; at completion it still
    // names the last loop. With 3 loops it stays at 2, so one is added to give 3.
    return h->complete ? h->loopIndex + 1 : h->loopIndex;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const auto* h = TweenManager::Resolve(*this);
    if (h == nullptr) return 0.0f;
    // An instant tween has no fraction to divide out: it is either complete or at 0.
    if (h->duration <= 0.0f) return h->complete ? 1.0f : 0.0f;
    double done = h->position / h->duration;
    // In loop index 1 of 4, halfway through, this gives (1 + 0.5) / 4 = 0.375. An endless tween
    // has no total and reports the current loop only.
    if (includeLoops && h->loops >= 0) done = (h->loopIndex + done) / h->loops;
    return Mathf::Clamp01(static_cast<float>(done));
}

Tween Tween::Play() const {
    // A complete tween has nothing left to play, so it is left untouched, stamp included.
    if (auto* h = TweenManager::Resolve(*this); h != nullptr && !h->complete) {
        // The stamp tells a step or Finish that is running this tween's callback that the callback
        // took over. It then returns instead of carrying on with its own plan.
        ++h->stamp;
        h->playing = true;
    }
    return *this;
}

Tween Tween::Pause() const {
    if (auto* h = TweenManager::Resolve(*this)) {
        ++h->stamp;
        h->playing = false;
    }
    return *this;
}

Tween Tween::Restart(bool includeDelay) const {
    if (TweenManager::Resolve(*this) != nullptr) _manager->DoRestart(_index, includeDelay);
    return *this;
}

Tween Tween::PlayBackwards() const {
    if (auto* h = TweenManager::Resolve(*this)) {
        ++h->stamp;
        h->backwards = true;
        // Position and loopIndex stay as they are, so a tween at its end runs back from there
        // without a jump. Clearing complete also lets a later Complete act again.
        h->complete = false;
        h->playing = true;
    }
    return *this;
}

Tween Tween::PlayForward() const {
    if (auto* h = TweenManager::Resolve(*this)) {
        ++h->stamp;
        h->backwards = false;
        // A tween rewound to its start was stopped without being complete, so it sets off again
        // here; one at its end stays there.
        h->playing = !h->complete;
    }
    return *this;
}

Tween Tween::Goto(float seconds, bool andPlay) const {
    if (TweenManager::Resolve(*this) != nullptr) _manager->DoGoto(_index, seconds, andPlay);
    return *this;
}

void Tween::Complete() const {
    if (TweenManager::Resolve(*this) != nullptr) _manager->DoComplete(_index);
}

void Tween::Kill(bool complete) const {
    if (TweenManager::Resolve(*this) == nullptr) return;
    // On a tween that is already complete this returns at once, so its completion callbacks do not
    // run a second time.
    if (complete) _manager->DoComplete(_index);
    // Completing may have killed it already (auto-kill), or a callback may have.
    if (TweenManager::Resolve(*this) != nullptr) _manager->KillSlot(_index);
}

Tween Tween::SetEase(Ease ease) const {
    if (auto* h = TweenManager::Resolve(*this)) h->ease = ease;
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (auto* h = TweenManager::Resolve(*this)) {
        // The curve is copied into the slot, so the caller's curve need not outlive the tween. If
        // it has no key, Render falls back to linear progress.
        _manager->ColdAt(_index).curve = curve;
        h->ease = Ease::Custom;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (auto* h = TweenManager::Resolve(*this)) h->relative = relative;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (auto* h = TweenManager::Resolve(*this)) h->autoKill = autoKill;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType loopType) const {
    if (auto* h = TweenManager::Resolve(*this)) {
        // The last loop has index loops - 1, so a finite count must be at least 1; 0 would also
        // divide by zero in ElapsedPercentage.
        h->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        h->loopType = loopType;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Written as a test for greater than zero so that NaN ends up as no delay, like a negative
    // value.
    if (auto* h = TweenManager::Resolve(*this)) h->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
    return SetClock(ignoreTimeScale ? TweenClock::Real : TweenClock::Scaled);
}

Tween Tween::SetClock(TweenClock clock) const {
    if (auto* h = TweenManager::Resolve(*this)) h->clock = clock;
    return *this;
}

Tween Tween::SetUpdateType(TweenUpdateType type) const {
    auto* h = TweenManager::Resolve(*this);
    if (h == nullptr) return *this;
    h->update = type;
    // The world steps only the normal pass itself; the others come with a module made on first need.
    const bool worldPass = type == TweenUpdateType::Late || type == TweenUpdateType::Fixed;
    // Only the current world's own manager gets the module. Any other manager needs its
    // AdvanceLate or AdvanceFixed called by whoever drives it.
    if (worldPass && World::Exists() && &World::Current().Tweens() == _manager)
        World::Current().Extension<TweenUpdatePhases>();
    return *this;
}

Tween Tween::SetId(std::string id) const {
    if (TweenManager::Resolve(*this) != nullptr) _manager->ColdAt(_index).id = std::move(id);
    return *this;
}

Tween Tween::SetTarget(const Object& target) const {
    auto* h = TweenManager::Resolve(*this);
    if (h == nullptr) return *this;
    // These kinds write to no object of their own, so they may be bound to one, but only once:
    // hasTarget refuses a second binding.
    const bool targetless = h->kind == TweenKind::Callback || h->kind == TweenKind::FloatValue ||
                            h->kind == TweenKind::VectorValue;
    if (!targetless || h->hasTarget) {
        Log::Warning("Tween::SetTarget ignored: the tween already has a target.");
        return *this;
    }
    // Held only for liveness and Kill(target); never written through.
    h->target = Ref<Object>(const_cast<Object*>(&target));
    // This flag turns on the liveness check in TargetAlive; without it the tween would outlive the
    // object.
    h->hasTarget = true;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    // AssignCallback is used rather than a plain assignment because this may be called from inside
    // the very callback being replaced.
    if (TweenManager::Resolve(*this) != nullptr)
        _manager->AssignCallback(_manager->ColdAt(_index).onComplete, std::move(callback));
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
    if (TweenManager::Resolve(*this) != nullptr)
        _manager->AssignCallback(_manager->ColdAt(_index).onStepComplete, std::move(callback));
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (TweenManager::Resolve(*this) != nullptr)
        _manager->AssignCallback(_manager->ColdAt(_index).onKill, std::move(callback));
    return *this;
}

}  // namespace engine
